// The real print-queue module against print services that take the
// connection and then answer nothing, close it, or answer what is not HTTP:
// each gives its true reason, and the silent one no more than the
// documented wait.

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "output/module_print_service.h"
#include "support/temporary_folder.h"

namespace {

// How a fake service treats each connection.
enum class Manner { silent, closes, garbles };

// A service on a local socket that accepts every connection and then behaves as manner says.
class FakeService {
public:
    explicit FakeService(const std::string& path) {
        listener_ = ::socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_LOCAL;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(listener_, 8) == 0;
        if (bound_) server_ = std::thread([this] { serve(); });
    }
    ~FakeService() {
        ::shutdown(listener_, SHUT_RDWR);
        if (server_.joinable()) server_.join();
        ::close(listener_);
        for (const int held : held_) ::close(held);
    }
    bool bound() const { return bound_; }
    void behave(Manner manner) { manner_ = manner; }

private:
    void serve() {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            switch (manner_.load()) {
            case Manner::silent: held_.push_back(connection); break;  // open, and never a word
            case Manner::closes: ::close(connection); break;
            case Manner::garbles: {
                char request[4096];
                [[maybe_unused]] const ssize_t got = ::recv(connection, request, sizeof request, 0);
                const char garbage[] = "this is no answer at all\r\n\r\n";
                [[maybe_unused]] const ssize_t sent = ::send(connection, garbage, sizeof garbage - 1, MSG_NOSIGNAL);
                // Whatever else the client sends is taken, until it gives up and closes.
                const timeval patience{2, 0};
                ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
                while (::recv(connection, request, sizeof request, 0) > 0) {
                }
                ::close(connection);
                break;
            }
            }
        }
    }

    int listener_ = -1;
    bool bound_ = false;
    std::atomic<Manner> manner_{Manner::silent};
    std::vector<int> held_;
    std::thread server_;
};

using QueueServiceAnswersTest = TemporaryFolderTest;

TEST_F(QueueServiceAnswersTest, EachFailureGivesItsTrueReason) {
    const std::string socket = path("cups.sock");
    FakeService service(socket);
    ASSERT_TRUE(service.bound());
    // libcups reads the service's address once per process; every case here uses the same one.
    ASSERT_EQ(::setenv("CUPS_SERVER", socket.c_str(), 1), 0);
    ModulePrintService queues({CASSFOLD_QUEUE_MODULE});
    struct Case {
        Manner manner;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {Manner::closes, "the print service did not answer: it closed the connection (" + socket + ")"},
        {Manner::garbles, "the print service gave an invalid answer (" + socket + ")"},
        {Manner::silent, "the print service did not answer within " + std::to_string(kQueueAnswerSeconds) +
                             " seconds (" + socket + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        service.behave(c.manner);
        const QueueReply reply = queues.print(QueueJob{"capture", "title", QueueDocument::Raw, "x", ""});
        EXPECT_EQ(reply.status, QueueStatus::Unanswered);
        EXPECT_EQ(reply.detail, c.detail);
    }
}

}  // namespace
