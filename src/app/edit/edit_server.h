#pragma once
// The editing session's HTTP server on 127.0.0.1: the page, its previews, saves and documents.

#include <memory>
#include <string>

#include "app/edit/card_preview.h"
#include "app/edit/edited_files.h"
#include "app/edit/request_guard.h"
#include "output/print_service.h"

// Everything a session starts from.
struct EditSession {
    EditedFiles files;
    EditChoices choices;          // the page's first choices
    std::string cardProgram;      // the card program's path
    std::string importer;         // cassfold-import's path; empty: import is not offered
    std::string labelRenderer;    // cassfold-render's path; empty: the label is not drawn
    std::unique_ptr<PrintService> printer;  // takes the cards printed from the page
};

// A server bound to 127.0.0.1 (and nothing else) at a port, ready to serve one session.
class EditServer {
public:
    // Binds port (0: a free one the system picks); why not as one line.
    static std::expected<std::unique_ptr<EditServer>, std::string> bind(EditSession session, int port, std::string token);
    ~EditServer();
    EditServer(const EditServer&) = delete;
    EditServer& operator=(const EditServer&) = delete;

    int port() const;
    // The address to open: http://127.0.0.1:PORT/?token=TOKEN
    std::string address() const;
    // Answers requests until stop() or the page's Quit; false when listening failed.
    bool serve();
    // Ends serve(); safe from any thread.
    void stop();

private:
    struct State;
    explicit EditServer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};
