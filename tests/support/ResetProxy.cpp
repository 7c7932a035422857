// A TCP proxy that can reset connections.
#include "ResetProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

void Reset(int fd) {
    // With linger on and zero time, close() drops unsent data and sends RST instead of FIN.
    linger l{1, 0}; // closing with a zero linger sends RST
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    close(fd);
}

} // namespace

ResetProxy::ResetProxy(int targetPort) : target_(targetPort) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 from the zeroed address lets the kernel pick a free loopback port, which getsockname
    // then reads back.
    bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    listen(listener_, 16);
    socklen_t n = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &n);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
}

ResetProxy::~ResetProxy() {
    // The listener is closed only after the thread has joined, since run() polls it.
    stop_ = true;
    thread_.join();
    close(listener_);
}

void ResetProxy::resetOnNext(const QByteArray &prefix) {
    std::lock_guard<std::mutex> lock(guard_);
    // The trigger fires once; an empty prefix disables it.
    trigger_ = prefix;
}

void ResetProxy::run() {
    struct Pair {
        int client, server;
    };
    std::vector<Pair> pairs;
    while (!stop_) {
        // Slot 0 is the listener; pair i uses slots 1+2i for its client and 2+2i for its server,
        // the layout the loop below indexes by.
        std::vector<pollfd> fds{{listener_, POLLIN, 0}};
        for (const Pair &p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        // The 20 ms timeout lets the loop see stop_ even when nothing happens.
        if (poll(fds.data(), fds.size(), 20) <= 0) continue;
        std::vector<Pair> alive;
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair p = pairs[i];
            bool open = true;
            for (int side = 0; side < 2 && open; ++side) {
                const pollfd &f = fds[1 + 2 * i + side];
                // Hang-up and error are read too, so recv returns 0 or less and the pair is
                // closed.
                if (!(f.revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char buffer[16384];
                const ssize_t n = recv(f.fd, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    open = false;
                    break;
                }
                if (side == 0) {
                    std::lock_guard<std::mutex> lock(guard_);
                    // Only client-to-server data is checked, and only the start of one recv chunk;
                    // with trigger "RETR", a chunk "RETR a.txt\r\n" resets the client and is not
                    // forwarded.
                    if (!trigger_.isEmpty() && QByteArray(buffer, n).startsWith(trigger_)) {
                        trigger_.clear();
                        ++resets_;
                        Reset(p.client);
                        close(p.server);
                        // The -1 marks both sockets as already closed so the closing branch below
                        // skips them.
                        p.client = p.server = -1;
                        open = false;
                        break;
                    }
                }
                // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising
                // SIGPIPE in the test process.
                send(side == 0 ? p.server : p.client, buffer, size_t(n), MSG_NOSIGNAL);
            }
            if (open) {
                alive.push_back(p);
            } else if (p.client >= 0) {
                close(p.client);
                close(p.server);
            }
        }
        // Accepted after the loop above, which only knows the pairs that were polled.
        if (fds[0].revents & POLLIN) {
            const int client = accept(listener_, nullptr, nullptr);
            const int server = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(uint16_t(target_));
            // The connection to the target is made synchronously; if it fails the new client is
            // reset at once.
            if (connect(server, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
                alive.push_back({client, server});
            } else {
                close(server);
                Reset(client);
            }
        }
        // Pairs that closed are dropped here because only open ones were copied into alive.
        pairs = alive;
    }
    // Connections still open when stopping are closed normally, not reset.
    for (const Pair &p : pairs) {
        close(p.client);
        close(p.server);
    }
}
