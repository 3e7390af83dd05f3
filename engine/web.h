#pragma once
// PROVISIONAL: replaced by the services branch.
namespace engine {
class Web {
public:
    static void Poll() {}
};
}  // namespace engine
