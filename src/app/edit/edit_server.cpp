/*
 * Answers the editing page's requests for one session on the loopback address. EditServer::bind
 * takes the port, rebuilds the request guard for it and registers the routes; serve then blocks
 * until a stop is asked. A request passes the pre-routing check first, then its route reads the
 * JSON body through the small field helpers, which report bad input as a missing value instead of
 * throwing. Preview, document and print share State::draw, which returns a drawing or has already
 * filled in the error answer. Handlers may run at the same time on httplib's worker threads and
 * share one State, whose mutexes keep the external drawing programs to single runs.
 */
#include "app/edit/edit_server.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <future>
#include <mutex>
#include <optional>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/edit/edit_page.h"
#include "app/edit/label_preview.h"
#include "card/geometry/card_geometry.h"
#include "card/geometry/card_sheet.h"

using json = nlohmann::json;

namespace {

constexpr const char* kTokenHeader = "X-Cassfold-Token";
constexpr const char* kTokenParameter = "token";
// JSON by a type of its own: the library compresses "application/json" for a
// browser that accepts it, at the slowest setting, which costs a preview far
// more than the card's drawing, and on the loopback it saves nothing.
constexpr const char* kJsonType = "application/vnd.cassfold+json";
// Bodies past the largest picture are refused by the library itself before they are read.
constexpr std::size_t kMostBody = kMostCoverBytes + 1024;
// A font name the page sends is one fontconfig family name, not a text of any length.
constexpr std::size_t kLongestFontName = 200;
// Nor is a print queue's name.
constexpr std::size_t kLongestQueueName = 127;
// The title of every job printed from the page.
constexpr const char* kCardJobTitle = "cassfold card";

// Whether text holds a line break, a tab or another control character.
bool hasControl(std::string_view text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61 there, count
    // as below 0x20, and make every accented name look like control text.
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The paths that take a picture rather than text.
bool takesPicture(const std::string& path) { return path == "/api/cover"; }

void answerJson(httplib::Response& response, int status, const json& body) {
    response.status = status;
    // With the replace handler, bytes that are not UTF-8, as a file name or a program's message
    // may hold, become replacement characters; the default handler would throw in the middle of an
    // answer.
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), kJsonType);
}

void answerError(httplib::Response& response, int status, const std::string& reason) {
    answerJson(response, status, json{{"error", reason}});
}

// The request's JSON body, or nothing after an answer saying why not.
std::optional<json> bodyOf(const httplib::Request& request, httplib::Response& response) {
    // Measures the body that arrived, not the length its header declared. The library's own limit
    // is sized for pictures, so text needs this smaller one.
    if (request.body.size() > kMostSideText) {
        answerError(response, 413, "request too large: at most 1 MiB of text");
        return std::nullopt;
    }
    // The false turns exceptions off: malformed text gives a discarded value, tested next. Valid
    // JSON such as [1] is refused too, because the field helpers look members up by name.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        answerError(response, 400, "the request is not a JSON object");
        return std::nullopt;
    }
    return body;
}

// A string field of body, or fallback when missing; nothing when it is not a string.
std::optional<std::string> stringField(const json& body, const char* name, const std::string& fallback = "") {
    // contains comes first because operator[] on a const json must not be given a missing key. A
    // field sent as null is present but no string, so it is refused and does not fall back.
    if (!body.contains(name)) return fallback;
    if (!body[name].is_string()) return std::nullopt;
    return body[name].get<std::string>();
}

// The texts of field name: strings, at most most of them.
std::optional<std::vector<std::string>> textsField(const json& body, const char* name, std::size_t most) {
    // The count is checked before a text is copied. An empty array passes and gives an empty
    // vector, so a caller that needs a text must check for that itself, as sideTexts does.
    if (!body.contains(name) || !body[name].is_array() || body[name].size() > most) return std::nullopt;
    std::vector<std::string> texts;
    for (const json& text : body[name]) {
        if (!text.is_string()) return std::nullopt;
        texts.push_back(text.get<std::string>());
    }
    return texts;
}

// The choices a request names, starting from the session's; why not as one line.
std::expected<EditChoices, std::string> choicesOf(const json& body, const EditChoices& start) {
    // Works on a copy, so a request that fails halfway leaves the session's choices as they were.
    // A field left out keeps the starting value: the body {} gives back the session's own choices.
    EditChoices choices = start;
    const std::optional<std::string> style = stringField(body, "style", choices.card.style);
    const std::optional<std::string> sheet = stringField(body, "sheet", std::string(choices.card.sheet.name));
    const std::optional<std::string> font = stringField(body, "font", choices.font.value_or(""));
    const std::optional<std::string> tape = stringField(body, "tape", choices.tape.name());
    if (!style || !sheet || !font || !tape) return std::unexpected(std::string("a choice is not a text"));
    // When the style is the one the card already has, it is not read again and choices.card stays
    // as the session set it up.
    if (*style != choices.card.style) {
        if (auto read = document::readCardOption(document::CardOption::card, style->c_str(), choices.card); !read) {
            return std::unexpected(read.error());
        }
    }
    // Read after the style and into the same card, so the sheet named here has the last word
    // whatever the style brought along.
    if (auto read = document::readCardOption(document::CardOption::sheet, sheet->c_str(), choices.card); !read) {
        return std::unexpected(read.error());
    }
    // The length counts bytes, not letters: 200 bytes pass, 201 do not.
    if (font->size() > kLongestFontName || hasControl(*font)) {
        return std::unexpected(std::string("no such font name"));
    }
    // The empty text stands for no font chosen, matching the value_or("") that /api/state sends,
    // so the page can return what it was given unchanged.
    choices.font = font->empty() ? std::nullopt : std::optional<std::string>(*font);
    const std::optional<TapeLength> length = parseTapeLength(*tape);
    if (!length) return std::unexpected("unknown tape length '" + *tape + "' (choose " + tapeLengthChoices() + ")");
    choices.tape = *length;
    return choices;
}

// The two side texts of a request, side B empty when not sent.
std::optional<std::array<std::string, 2>> sideTexts(const json& body) {
    const std::optional<std::vector<std::string>> texts = textsField(body, "texts", 2);
    // One text is enough: ["x"] gives "x" and an empty side B. An empty array is refused here, and
    // three texts already fail in textsField.
    if (!texts || texts->empty()) return std::nullopt;
    return std::array<std::string, 2>{(*texts)[0], texts->size() > 1 ? (*texts)[1] : std::string()};
}

// Builds what the page offers to choose from. The sheet and tape names are ones choicesOf is meant
// to read back, so the lists and the parsing have to change together.
json choiceLists() {
    json styles = json::array();
    for (const document::CardStyle& style : document::cardStyles()) {
        styles.push_back({{"name", style.name}, {"description", style.description}});
    }
    json sheets = json::array();
    for (const document::SheetStyle& sheet : document::sheetStyles()) sheets.push_back(sheet.name);
    json tapes = json::array();
    // The result is dereferenced unchecked, so each entry of kCommonTapeMinutes has to be a length
    // ofMinutes accepts.
    for (const int minutes : kCommonTapeMinutes) tapes.push_back(TapeLength::ofMinutes(minutes)->name());
    tapes.push_back(kNoTapeName);
    // tapeRange is a bare array, so its order is part of the contract with the page: shortest,
    // longest, step.
    return json{{"styles", styles}, {"sheets", sheets}, {"tapes", tapes},
                {"tapeRange", {kShortestTapeMinutes, kLongestTapeMinutes, kTapeMinutesStep}}};
}

}  // namespace

// All that the handlers share. The lambdas registered in routes capture this State's address, so
// it lives on the heap behind a unique_ptr and stays in place while the EditServer around it is
// handed on.
struct EditServer::State {
    EditSession session;
    RequestGuard guard;
    httplib::Server server;
    // May start as 0, the request for a free port; bind stores the real one before the server is
    // handed out.
    int port = 0;
    // Set by the quit route or by stop, possibly on another thread, and read by serve to tell a
    // wanted end from a failed listen.
    std::atomic<bool> stopAsked{false};
    std::mutex drawing;       // one card program at a time: previews come faster than they are drawn
    std::mutex labelDrawing;  // and one label renderer

    State(EditSession s, int p, std::string token) : session(std::move(s)), guard(p, std::move(token)), port(p) {}

    // What one drawing gave: the card, the tape's fit and the choices it was drawn with.
    struct Drawing {
        DrawnCard card;
        FitReport fit;
        // Kept so that the print route can work out the paper from the very choices the card was
        // drawn with, without reading the body's choices again.
        EditChoices choices;
    };

    // Draws the request's tape as format; the drawing, or nothing after answering why not.
    std::optional<Drawing> draw(const httplib::Request& request, httplib::Response& response,
                                                        const std::string& format) {
        // Each early return below has filled in the response first, so a caller that gets nothing
        // must return without answering again.
        const std::optional<json> body = bodyOf(request, response);
        if (!body) return std::nullopt;
        const std::optional<std::array<std::string, 2>> texts = sideTexts(*body);
        if (!texts) {
            answerError(response, 400, "the request names no side texts");
            return std::nullopt;
        }
        const std::expected<EditChoices, std::string> choices = choicesOf(*body, session.choices);
        if (!choices) {
            answerError(response, 400, choices.error());
            return std::nullopt;
        }
        const document::Tape tape = tapeOfTexts(session.files.name(0), *texts);
        // Worked out before the card is drawn, so that a failed drawing can still report how the
        // texts fit the tape.
        FitReport fit = fitOf(tape, choices->tape);
        std::expected<DrawnCard, std::string> card;
        {
            // Held for the card program alone. Parsing, the fit and the answer stay outside, so a
            // slow drawing delays other drawings but not other requests.
            const std::lock_guard lock(drawing);
            card = drawCard(session.cardProgram, tape, *choices, format);
        }
        if (!card) {
            // The request was well formed but its card could not be drawn, hence 422 and not 400.
            // The fit goes along because it does not depend on the drawing.
            answerJson(response, 422, json{{"error", card.error()}, {"fit", fit.line}, {"overruns", fit.overruns}});
            return std::nullopt;
        }
        return Drawing{std::move(*card), std::move(fit), *choices};
    }

    // The label part of a preview's answer: its SVG and notes, or nothing without the renderer or texts.
    json labelAnswer(const httplib::Request& request) {
        // Repeats the checks of bodyOf without answering. It runs beside draw, which writes to the
        // response from the handler's thread, so this method must not touch the response; the
        // error answer for a bad body is left to draw.
        if (session.labelRenderer.empty() || request.body.size() > kMostSideText) return json::object();
        const json body = json::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) return json::object();
        const std::optional<std::array<std::string, 2>> texts = sideTexts(body);
        if (!texts) return json::object();
        const std::expected<LabelBytes, std::string> bytes = labelBytesOf(*texts);
        // Texts that cannot become label bytes cost the preview its label and not the card: the
        // reason travels as a note next to an empty label.
        if (!bytes) return json{{"label", ""}, {"labelNotes", {bytes.error()}}};
        std::expected<std::string, std::string> drawnLabel;
        {
            const std::lock_guard lock(labelDrawing);
            drawnLabel = drawLabel(session.labelRenderer, bytes->bytes);
        }
        // A failed renderer is treated the same way: the label is empty and the error joins the
        // notes already gathered from the texts.
        json part{{"label", drawnLabel.value_or("")}, {"labelNotes", bytes->notes}};
        if (!drawnLabel) part["labelNotes"].push_back(drawnLabel.error());
        return part;
    }

    // Registers the pre-routing check and the handlers; bind calls it once, before serve can
    // start.
    void routes() {
        server.set_payload_max_length(kMostBody);
        // Runs ahead of every route, so a new route is covered without doing anything itself.
        server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            RequestFacts facts;
            facts.method = request.method;
            const std::string host = request.get_header_value("Host");
            facts.host = host;
            const std::string origin = request.get_header_value("Origin");
            // get_header_value gives "" for a missing header and for an empty one alike. Asking
            // has_header leaves origin unset when none was sent, so the guard can tell the two
            // apart.
            if (request.has_header("Origin")) facts.origin = origin;
            // A browser opening the address cannot add a header, so the token may come in the URL;
            // the page's script can send the header. When the header is there it decides, and the
            // parameter is not looked at.
            const std::string token = request.has_header(kTokenHeader) ? request.get_header_value(kTokenHeader)
                                                                       : request.get_param_value(kTokenParameter);
            facts.token = token;
            const std::string length = request.get_header_value("Content-Length");
            // from_chars leaves bodySize at its initial value when the header is missing or not a
            // number.
            std::from_chars(length.data(), length.data() + length.size(), facts.bodySize);
            facts.textBody = !takesPicture(request.path);
            // Handled ends the routing, so a refused request reaches none of the handlers below.
            if (const std::optional<Refusal> refusal = guard.check(facts)) {
                answerError(response, refusal->status, refusal->reason);
                return httplib::Server::HandlerResponse::Handled;
            }
            // Nothing of the page is kept or framed by another site.
            response.set_header("Cache-Control", "no-store");
            response.set_header("X-Frame-Options", "DENY");
            response.set_header("X-Content-Type-Options", "nosniff");
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            // Everything is off by default, then opened for what one self-contained page needs:
            // its inline script and style, pictures it holds as data or blob URLs, and calls back
            // to this server. A page that loads something from another host needs a change here
            // too.
            response.set_header("Content-Security-Policy",
                                "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                                "img-src data: blob:; connect-src 'self' blob:; form-action 'none'; frame-ancestors 'none'");
            response.set_content(std::string(editPage()), "text/html; charset=utf-8");
        });
        server.Get("/api/state", [this](const httplib::Request&, httplib::Response& response) {
            json files = json::array();
            // Reads the files anew on each call, so a reload of the page shows what is on disk
            // now. One unreadable side fails the whole answer. The version sent with each text is
            // what /api/save expects back.
            for (std::size_t place = 0; place < session.files.count(); ++place) {
                const std::expected<LoadedSide, std::string> side = session.files.load(place);
                if (!side) return answerError(response, 500, side.error());
                files.push_back({{"name", side->name}, {"text", side->text}, {"version", side->version}});
            }
            const EditChoices& start = session.choices;
            answerJson(response, 200,
                       json{{"files", files},
                            {"choices",
                             {{"style", start.card.style}, {"sheet", start.card.sheet.name},
                              {"font", start.font.value_or("")}, {"tape", start.tape.name()}}},
                            {"lists", choiceLists()}});
        });
        server.Get("/api/side", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string placeText = request.get_param_value("place");
            std::size_t place = 0;
            const auto [end, failure] = std::from_chars(placeText.data(), placeText.data() + placeText.size(), place);
            // The whole parameter must be a number: "1x" stops before the end, "" holds no digit,
            // and "-1" fails because place is unsigned. A number such as 7 passes here and gets
            // the 404 below.
            if (failure != std::errc() || end != placeText.data() + placeText.size() || placeText.empty()) {
                return answerError(response, 400, "a side is named by its place, 0 or 1");
            }
            if (place >= session.files.count()) return answerError(response, 404, "no such side file in this session");
            const std::expected<LoadedSide, std::string> side = session.files.load(place);
            if (!side) return answerError(response, 500, side.error());
            answerJson(response, 200, json{{"name", side->name}, {"text", side->text}, {"version", side->version}});
        });
        server.Post("/api/preview", [this](const httplib::Request& request, httplib::Response& response) {
            // The dot-matrix label of the same texts, as cassfold prints it, drawn while the card is.
            std::future<json> label = std::async(std::launch::async, [this, &request] { return labelAnswer(request); });
            const std::optional<Drawing> drawn = draw(request, response, "svg");
            // The label task holds request by reference, so it is waited for here, ahead of both
            // ways out of the handler, even when the card has failed.
            json labelPart = label.get();
            if (!drawn) return;
            json answer{{"svg", drawn->card.bytes}, {"warnings", drawn->card.warnings},
                        {"fit", drawn->fit.line}, {"overruns", drawn->fit.overruns}};
            // Adds the label's keys to the card's. Without a renderer the part is an empty object,
            // so the answer has no label key at all, which differs from an empty label with notes.
            answer.update(labelPart);
            answerJson(response, 200, answer);
        });
        server.Post("/api/document", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string format = request.get_param_value("format");
            // Checked before use, because the word goes on to the card program and into the
            // download's file name.
            if (format != "pdf" && format != "png") return answerError(response, 400, "a document is pdf or png");
            const std::optional<Drawing> drawn = draw(request, response, format);
            if (!drawn) return;
            response.set_header("Content-Disposition", "attachment; filename=\"card." + format + "\"");
            response.set_content(drawn->card.bytes, format == "pdf" ? "application/pdf" : "image/png");
        });
        server.Post("/api/print", [this](const httplib::Request& request, httplib::Response& response) {
            // Parsed here for the queue name alone; draw parses the same body again for the texts
            // and choices. The name is checked first, so a bad one costs no drawing.
            const std::optional<json> body = bodyOf(request, response);
            if (!body) return;
            const std::optional<std::string> queue = stringField(*body, "queue");
            // An empty or missing queue name is allowed and means the default queue, as the answer
            // below spells out.
            if (!queue || queue->size() > kLongestQueueName || hasControl(*queue)) {
                return answerError(response, 400, "no such print queue name");
            }
            const std::optional<Drawing> drawn = draw(request, response, "pdf");
            if (!drawn) return;
            // At its true size on the sheet's own paper, as cassfold --card prints to a queue.
            const std::string media = document::layOutSheet(drawn->choices.card.sheet, drawn->choices.card.shape).media;
            const QueueReply reply =
                session.printer->print(QueueJob{*queue, kCardJobTitle, QueueDocument::Pdf, drawn->card.bytes, media});
            // 502 because the failure lies with the print service behind this server; the card
            // itself was drawn.
            if (reply.status != QueueStatus::Queued) {
                return answerError(response, 502, "not printed: " + (reply.detail.empty() ? std::string("the print service refused the job") : reply.detail));
            }
            answerJson(response, 200, json{{"queue", queue->empty() ? std::string("the default queue") : *queue}});
        });
        server.Post("/api/save", [this](const httplib::Request& request, httplib::Response& response) {
            const std::optional<json> body = bodyOf(request, response);
            if (!body) return;
            // The number of files is an upper bound here. Fewer texts or versions get through and
            // are refused by save, which needs one of each per file.
            const std::optional<std::vector<std::string>> texts = textsField(*body, "texts", session.files.count());
            const std::optional<std::vector<std::string>> versions =
                textsField(*body, "versions", session.files.count());
            if (!texts || !versions) return answerError(response, 400, "the request names no texts and versions");
            const SaveResult result = session.files.save(*texts, *versions);
            // Looked at before the error, since a result can hold both: side A changed on disk and
            // side B unreadable. Nothing has been written in either case. Both texts go back so
            // that the page can show the difference.
            if (!result.conflicts.empty()) {
                json conflicts = json::array();
                for (const SaveConflict& conflict : result.conflicts) {
                    conflicts.push_back({{"name", conflict.name}, {"onDisk", conflict.onDisk}, {"yours", conflict.yours}});
                }
                return answerJson(response, 409,
                                  json{{"error", "changed on disk since it was loaded; nothing was saved"},
                                       {"conflicts", conflicts}});
            }
            if (!result.error.empty()) return answerError(response, 500, result.error);
            // The page must send these versions with its next save; the old ones would now count
            // as a conflict.
            answerJson(response, 200, json{{"versions", result.versions}});
        });
        server.Post("/api/import", [this](const httplib::Request& request, httplib::Response& response) {
            const std::optional<json> body = bodyOf(request, response);
            if (!body) return;
            const std::optional<std::string> source = stringField(*body, "source");
            if (!source || source->empty() || hasControl(*source)) {
                return answerError(response, 400, "name a playlist, CUE sheet, audio file or folder to import");
            }
            if (session.importer.empty()) return answerError(response, 501, "cassfold-import is not installed");
            // The import uses the tape length alone, but a bad style, sheet or font in the body is
            // refused as well, since choicesOf reads them together.
            const std::expected<EditChoices, std::string> choices = choicesOf(*body, session.choices);
            if (!choices) return answerError(response, 400, choices.error());
            const std::expected<ImportedSides, std::string> sides = importSides(session.importer, *source, choices->tape);
            if (!sides) return answerError(response, 422, sides.error());
            // The texts go back to the page as a proposal; this route saves nothing.
            answerJson(response, 200, json{{"texts", sides->texts}, {"warnings", sides->warnings}});
        });
        server.Post("/api/cover", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string type = request.get_header_value("Content-Type");
            // The type must match exactly, so one with a parameter after it gives 415. The body is
            // the raw picture, which is why bodyOf is not used. The three extensions must stay
            // among those saveCover accepts.
            const std::string ext = type == "image/png" ? "png" : type == "image/jpeg" ? "jpg" : type == "image/webp" ? "webp" : "";
            if (ext.empty()) return answerError(response, 415, "a cover is a PNG, JPEG or WebP picture");
            const std::expected<std::string, std::string> name = session.files.saveCover(request.body, ext);
            if (!name) return answerError(response, 500, name.error());
            answerJson(response, 200, json{{"name", *name}});
        });
        server.Post("/api/quit", [this](const httplib::Request&, httplib::Response& response) {
            answerJson(response, 200, json{{"quit", true}});
            // Set before the server stops, because serve reads it as soon as listening ends.
            stopAsked = true;
            server.stop();
        });
    }
};

EditServer::EditServer(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here and not in the header, because the unique_ptr can delete a State only where that
// type is complete.
EditServer::~EditServer() = default;

std::expected<std::unique_ptr<EditServer>, std::string> EditServer::bind(EditSession session, int port,
                                                                          std::string token) {
    // The guard is first built with the requested port, which may be 0, and is replaced once the
    // real port is known.
    auto state = std::make_unique<State>(std::move(session), port, std::move(token));
    int bound = port;
    if (port == 0) {
        // Returns the port the system picked, or a negative number on failure.
        bound = state->server.bind_to_any_port(kLoopbackAddress);
        if (bound < 0) return std::unexpected(std::string("cannot listen on ") + kLoopbackAddress);
    } else if (!state->server.bind_to_port(kLoopbackAddress, port)) {
        return std::unexpected(std::string("cannot listen on ") + kLoopbackAddress + ":" + std::to_string(port) +
                               " (in use?)");
    }
    // The rules name the port, known only now when the system chose it.
    state->port = bound;
    // The token is read from the old guard before the new one takes its place. This has to be done
    // before serve, since the handlers read the guard without a lock.
    state->guard = RequestGuard(bound, state->guard.token());
    state->routes();
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<EditServer>(new EditServer(std::move(state)));
}

int EditServer::port() const { return state_->port; }

std::string EditServer::address() const {
    // The token is added unescaped, so it must consist of characters a URL query takes as they
    // are. The parameter name is the one the pre-routing check looks for.
    return state_->guard.origin() + "/?" + kTokenParameter + "=" + state_->guard.token();
}

// A stop that was asked for counts as success whatever listen_after_bind returns.
bool EditServer::serve() { return state_->server.listen_after_bind() || state_->stopAsked; }

void EditServer::stop() {
    // The flag goes first, as in the quit route, or serve could return false for a wanted stop.
    state_->stopAsked = true;
    state_->server.stop();
}
