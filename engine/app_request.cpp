/*
 * Keeps the one request in a function-local static built on first use; Clear puts back the
 * default, Kind::None.
 */
#include "engine/app_request.h"

namespace engine {
namespace {

AppRequest::Request& Stored() {
    static AppRequest::Request request;
    return request;
}

}  // namespace

void AppRequest::Set(Request request) { Stored() = std::move(request); }
const AppRequest::Request& AppRequest::Pending() { return Stored(); }
void AppRequest::Clear() { Stored() = {}; }

}  // namespace engine
