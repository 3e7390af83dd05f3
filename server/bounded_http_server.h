#pragma once
// The HTTP server with a bound on what one request may make it read, and an end to the connection when
// an answer refuses the rest of a request.
//
// The library reads a request line or a header line into memory until it ends, however long it is, and
// after answering keeps the connection for the next request, so a refused body would then be read as
// requests, held in memory all the same. Here each connection goes through a stream of our own that
// stops reading once a request has taken maxRequestBytes (its head and any body the limit allows), and
// a handler that refuses a request calls CloseAfterThisAnswer(): the connection then ends as soon as
// the answer is sent. At its end the connection is closed gracefully: what the client sends meanwhile
// is read and thrown away for a short while, so that a client still sending sees the answer rather
// than a reset.

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace server {

class BoundedHttpServer : public httplib::Server {
public:
    // Bytes one request may make the server read, head and body together.
    explicit BoundedHttpServer(size_t maxRequestBytes);

    // From a handler: the connection ends once the current answer is sent. Only on the thread that
    // runs the handler, which is the one serving its connection.
    static void CloseAfterThisAnswer();

private:
    bool process_and_close_socket(socket_t sock) override;

    size_t maxRequestBytes_;
};

}  // namespace server
