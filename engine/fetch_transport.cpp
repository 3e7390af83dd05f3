/*
 * Runs web requests through the browser's fetch. Start hands the address, time-out and size limit
 * to the page's script and keeps the number it returns beside a weak reference to the request.
 * Poll asks the script about each number and, once a fetch is done, copies its bytes or error text
 * out of the page and ends the request. The release comes last for a number, since it drops the
 * entry that the other calls read.
 */
#include "engine/fetch_transport.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

// The page's side: fetches by number in Module.landmarksFetches, each ending with a status (0: no
// answer), the answer's bytes or the reason there is none.
// clang-format off
EM_JS(int, landmarks_fetch_start, (const char* url, double timeoutMs, double maxBytes), {
    const fetches = Module.landmarksFetches || (Module.landmarksFetches = {next: 1, byId: new Map()});
    const id = fetches.next++;
    const entry = {done: false, status: 0, body: null, error: "", controller: new AbortController()};
    fetches.byId.set(id, entry);
    const fail = (error) => {
        if (entry.done) return;
        entry.done = true;
        entry.error = error;
        entry.controller.abort();
    };
    const timer = setTimeout(() => fail("Request timeout"), timeoutMs);
    const address = UTF8ToString(url);
    fetch(address, {cache: "no-store", credentials: "same-origin", signal: entry.controller.signal})
        .then((response) => {
            const length = Number(response.headers.get("Content-Length"));
            if (length > maxBytes) throw new RangeError("Response too large");
            return response.arrayBuffer().then((bytes) => {
                if (bytes.byteLength > maxBytes) throw new RangeError("Response too large");
                if (entry.done) return;
                entry.done = true;
                entry.status = response.status;
                entry.body = new Uint8Array(bytes);
            });
        })
        .catch((reason) => fail(reason instanceof RangeError ? reason.message : "Cannot connect to destination host"))
        .finally(() => clearTimeout(timer));
    return id;
});

EM_JS(int, landmarks_fetch_done, (int id), {
    const entry = Module.landmarksFetches.byId.get(id);
    return entry && entry.done ? 1 : 0;
});

// The status is 0 while the fetch runs as well as after a failure, so it means "no answer" only
// once landmarks_fetch_done returns 1.
EM_JS(int, landmarks_fetch_status, (int id), {
    return Module.landmarksFetches.byId.get(id).status;
});

EM_JS(int, landmarks_fetch_body_size, (int id), {
    const body = Module.landmarksFetches.byId.get(id).body;
    return body ? body.length : 0;
});

EM_JS(void, landmarks_fetch_copy_body, (int id, char* into), {
    const body = Module.landmarksFetches.byId.get(id).body;
    if (body) HEAPU8.set(body, into);
});

// The extra byte is for the terminator, which stringToUTF8 writes within the given size.
EM_JS(int, landmarks_fetch_error_size, (int id), {
    return lengthBytesUTF8(Module.landmarksFetches.byId.get(id).error) + 1;
});

EM_JS(void, landmarks_fetch_copy_error, (int id, char* into, int size), {
    stringToUTF8(Module.landmarksFetches.byId.get(id).error, into, size);
});

// Forgets the fetch; one still on its way is cancelled.
EM_JS(void, landmarks_fetch_release, (int id), {
    const fetches = Module.landmarksFetches;
    const entry = fetches && fetches.byId.get(id);
    if (!entry) return;
    if (!entry.done) {
        // Marked done before the abort: the abort rejects the fetch, and the fail that follows
        // then finds nothing left to do.
        entry.done = true;
        entry.controller.abort();
    }
    fetches.byId.delete(id);
});
// clang-format on

namespace engine {
namespace {

// Sized with the terminator, then cut at it: "Request timeout" takes 16 bytes and comes back as
// 15.
std::string ErrorOf(int id) {
    std::string error(static_cast<size_t>(landmarks_fetch_error_size(id)), '\0');
    landmarks_fetch_copy_error(id, error.data(), static_cast<int>(error.size()));
    error.resize(error.find('\0'));
    return error;
}

// The length comes from the page, not from a terminator, so zero bytes inside an answer survive.
std::string BodyOf(int id) {
    std::string body(static_cast<size_t>(landmarks_fetch_body_size(id)), '\0');
    if (!body.empty()) landmarks_fetch_copy_body(id, body.data());
    return body;
}

}  // namespace

FetchTransport::~FetchTransport() {
    for (const Running& running : running_) landmarks_fetch_release(running.id);
}

void FetchTransport::Start(std::shared_ptr<WebRequest> request) {
    size_t limit = request->MaxBodyBytes();
    // A limit of 0 means none was asked for; a larger one than MaxBodyBytes is cut to it.
    if (limit == 0 || limit > MaxBodyBytes) limit = MaxBodyBytes;
    // The cap of 1e6 seconds is 1e9 ms, which fits the signed 32-bit delay of setTimeout; a delay
    // beyond that range would overflow and fire at once.
    const double timeoutMs = std::min(TimeoutOf(*request), 1e6) * 1000.0;
    const int id = landmarks_fetch_start(request->Url().c_str(), timeoutMs, static_cast<double>(limit));
    running_.push_back({request, id});
}

void FetchTransport::Poll() {
    std::erase_if(running_, [](Running& running) {
        auto request = running.request.lock();
        if (!request || request->IsDone()) {  // aborted or dropped by its owner
            landmarks_fetch_release(running.id);
            return true;
        }
        if (!landmarks_fetch_done(running.id)) return false;
        const int status = landmarks_fetch_status(running.id);
        // An HTTP error such as 404 is still an answer and goes to Finish with its body.
        if (status == 0) FailNetwork(*request, ErrorOf(running.id));
        else Finish(*request, status, BodyOf(running.id));
        landmarks_fetch_release(running.id);
        return true;
    });
}

}  // namespace engine
