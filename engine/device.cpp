#include "engine/device.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/url.h"

namespace engine {
namespace {

struct DeviceState {
    std::function<double()> clock;
    std::function<Device::BootClockReading()> bootClock;
    std::optional<SystemLanguage> languageOverride;
    std::function<bool(std::string_view)> urlOpener;
    Device::Folders folders;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

double SystemUtcNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemBootSeconds() {
    timespec now{};
#ifdef CLOCK_BOOTTIME
    if (::clock_gettime(CLOCK_BOOTTIME, &now) == 0) return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
#endif
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A boot id is a UUID: 36 characters of hex digits and dashes. Anything else is not one.
bool IsBootId(const std::string& text) {
    if (text.size() != 36) return false;
    for (char c : text)
        if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == '-')) return false;
    return true;
}

std::string ReadKernelBootId() {
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    if (!file || !std::getline(file, id)) return {};
    return IsBootId(id) ? id : std::string{};
}

// Without the kernel's id, readings still compare within this process, never with a saved one.
const std::string& ProcessBootId() {
    static const std::string id = [] {
        std::random_device random;
        return "process-" + std::to_string(random()) + "-" + std::to_string(random());
    }();
    return id;
}

// Only async-signal-safe calls here: this runs in a child of a process that may have other threads.
[[noreturn]] void ExecOpener(int statusFd, char** argv) {
    // A second fork makes the opener a child of init, so it never waits as a zombie for us.
    pid_t grandchild = ::fork();
    if (grandchild > 0) ::_exit(0);
    if (grandchild == 0) ::execvp(argv[0], argv);
    int err = errno;
    ssize_t ignored = ::write(statusFd, &err, sizeof err);
    (void)ignored;
    ::_exit(127);
}

SystemLanguage FirstKnownLanguage(std::string_view list) {
    while (!list.empty()) {
        size_t colon = list.find(':');
        SystemLanguage language = LanguageFromLocale(list.substr(0, colon));
        if (language != SystemLanguage::Unknown) return language;
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    return SystemLanguage::Unknown;
}

}  // namespace

double Device::UtcNow() {
    auto& clock = State().clock;
    return clock ? clock() : SystemUtcNow();
}

void Device::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }

void Device::ResetClock() { State().clock = nullptr; }

Device::BootClockReading Device::BootClock() {
    if (auto& clock = State().bootClock) return clock();
    const std::string& kernelId = KernelBootId();
    return BootClockReading{kernelId.empty() ? ProcessBootId() : kernelId, SystemBootSeconds()};
}

void Device::SetBootClock(std::function<BootClockReading()> clock) { State().bootClock = std::move(clock); }

void Device::ResetBootClock() { State().bootClock = nullptr; }

const std::string& Device::KernelBootId() {
    static const std::string id = ReadKernelBootId();
    return id;
}

SystemLanguage Device::Language() {
    if (State().languageOverride) return *State().languageOverride;
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // LANGUAGE is the player's list of preferred languages ("ru:en"); like gettext, a locale set to plain
    // C or POSIX turns it off.
    const char* preferred = std::getenv("LANGUAGE");
    if (preferred && *preferred && locale != "C" && locale != "POSIX") {
        SystemLanguage first = FirstKnownLanguage(preferred);
        if (first != SystemLanguage::Unknown) return first;
    }
    return locale.empty() ? SystemLanguage::Unknown : LanguageFromLocale(locale);
}

void Device::SetLanguageOverride(std::optional<SystemLanguage> language) { State().languageOverride = language; }

std::optional<SystemLanguage> Device::LanguageOverride() { return State().languageOverride; }

const Device::Folders& Device::GetFolders() { return State().folders; }

void Device::SetFolders(Folders folders) { State().folders = std::move(folders); }

bool Device::OpenFolder(std::string_view path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_directory(std::filesystem::path(path), ec)) return false;
    auto& opener = State().urlOpener;
    return opener ? opener(path) : LaunchDesktopOpener(path);
}

bool Device::OpenUrl(std::string_view url) {
    Url parsed;
    if (!Url::Parse(url, parsed)) return false;
    auto& opener = State().urlOpener;
    return opener ? opener(url) : LaunchDesktopOpener(url);
}

void Device::SetUrlOpener(std::function<bool(std::string_view)> opener) { State().urlOpener = std::move(opener); }

void Device::ResetUrlOpener() { State().urlOpener = nullptr; }

bool Device::LaunchDesktopOpener(std::string_view url) {
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The pipe closes on a successful exec; an errno written into it means the opener did not start.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ExecOpener(fds[1], argv);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        return false;
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    do {
        n = ::read(fds[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(fds[0]);
    return n == 0;
}

}  // namespace engine
