// Logging: English lines with a level, to stderr, to a log file in the data directory and
// to any number of extra sinks (tests attach a TestLogSink to read what was logged).
// Safe to call from any thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped (default Info).
    static void SetMinimumLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
    // Appends every line to `path` from now on; an empty path closes the file.
    static bool SetLogFile(const std::string& path);

    using Sink = std::function<void(LogLevel, const std::string&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects log lines while it lives. Tests read them to check what the app reported.
class TestLogSink {
public:
    TestLogSink();
    ~TestLogSink();
    TestLogSink(const TestLogSink&) = delete;
    TestLogSink& operator=(const TestLogSink&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::string Joined() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

}  // namespace engine
