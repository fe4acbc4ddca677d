/*
 * Formats log lines and passes them to stderr, an optional file and registered sinks. The level
 * methods all end in Write, which filters and writes under one mutex and then calls the sinks
 * after releasing it. The setters take the same mutex, so a setting cannot change halfway through
 * a line. TestLogSink is one such sink, with its own lock around the lines it collects.
 */
#include "platform/engine/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    bool toStderr = true;
    std::FILE* file = nullptr;
    int nextSinkId = 1;
    std::map<int, Debug::Sink> sinks;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging works during exit
    return *state;
}

// Time of day in UTC, without a date. The milliseconds are the remainder of the epoch count:
// 1700000000123 gives 123.
std::string Timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms));
    return buf;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Debug::Log(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Debug::LogWarning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Debug::LogError(std::string_view m) {
    Write(LogLevel::Error, m);
}

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::string text(message);
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // A dropped message reaches no output at all, sinks included.
        if (level < s.minimum) return;
        std::string line = Timestamp() + " [" + LogLevelName(level) + "] " + text + "\n";
        if (s.toStderr) std::fputs(line.c_str(), stderr);
        if (s.file) {
            std::fputs(line.c_str(), s.file);
            // Flushed after each line so that the lines already written survive a crash of the
            // process.
            std::fflush(s.file);
        }
        // Copied so they can be called without the lock. A sink may then log or add and remove
        // sinks itself; under this non-recursive mutex that would deadlock.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, text);
}

void Debug::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

void Debug::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

// The old file is closed first, so when the new one cannot be opened the result is false and file
// logging is off. An empty path counts as success.
bool Debug::SetLogFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
    if (path.empty()) return true;
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

// Ids start at 1 and are not reused after removal. The map is ordered by id, so sinks run in the
// order they were added.
int Debug::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextSinkId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Debug::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

// The sink captures this, which is why the class cannot be copied and the destructor unregisters
// it.
TestLogSink::TestLogSink() {
    id_ = Debug::AddSink([this](LogLevel level, const std::string& text) {
        // Write calls sinks outside its own lock, so several threads can arrive here at once.
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

TestLogSink::~TestLogSink() {
    Debug::RemoveSink(id_);
}

std::vector<TestLogSink::Line> TestLogSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool TestLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool TestLogSink::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// One line per entry without the timestamp, such as "error: disk full".
std::string TestLogSink::Joined() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (auto& l : lines_) out += std::string(LogLevelName(l.level)) + ": " + l.text + "\n";
    return out;
}

void TestLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
