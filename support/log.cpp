#include "support/log.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "support/file_ops.h"
#include "support/local_time.h"
#include "support/path.h"

namespace {

// Process-wide state, created on first use and never freed, so that logging
// still works while other static objects are being destroyed.
struct LogState {
    uint32_t mask = logError;  // nothing in the system changes it
    std::mutex lock;           // serialises naming the file and writing lines
    std::string fileName;      // empty until the first message passes the mask
};

LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

// Appends to a fixed buffer, cutting what does not fit; the text always ends
// in a zero.
class LineBuffer {
public:
    LineBuffer(char* out, size_t size) : out_(out), size_(size) {
        if (size_ > 0) out_[0] = '\0';
    }

    void Append(const char* text, size_t length) {
        if (size_ == 0) return;
        size_t room = size_ - 1 - used_;
        if (length > room) length = room;
        std::memcpy(out_ + used_, text, length);
        used_ += length;
        out_[used_] = '\0';
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }

private:
    char* out_;
    size_t size_;
    size_t used_ = 0;
};

// Appends one conversion; the conversion character is known to take an argument.
void AppendConversion(LineBuffer& line, char conversion, va_list& args) {
    char text[512];
    switch (conversion) {
        case 'd': std::snprintf(text, sizeof text, "%" PRId32, va_arg(args, int32_t)); break;
        case 'x': std::snprintf(text, sizeof text, "0x%" PRIx32, va_arg(args, uint32_t)); break;
        case 'X': std::snprintf(text, sizeof text, "0x%" PRIX32, va_arg(args, uint32_t)); break;
        case 'p':
        case 'h': std::snprintf(text, sizeof text, ":%08" PRIXPTR, va_arg(args, uintptr_t)); break;
        case 'f': std::snprintf(text, sizeof text, "%f", va_arg(args, double)); break;
        case 's': {
            const char* argument = va_arg(args, const char*);
            line.Append(argument ? argument : "(null)");
            return;
        }
    }
    line.Append(text);
}

void LogAppend(LogState& state, const char* line) {
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.fileName.empty()) {
        // Every process starts a new log.
        state.fileName = LogFileNameFor(ExecutablePath());
        RemoveFile(state.fileName);
    }
    // Opened and closed for every line, so each line is on disk when the call
    // returns. A file that cannot be opened drops the line; later ones retry.
    std::FILE* file = std::fopen(state.fileName.c_str(), "at");
    if (!file) return;
    std::fputs(line, file);
    std::fputc('\n', file);
    std::fclose(file);
}

}  // namespace

const char* LevelTag(uint32_t level) {
    switch (level) {
        case logError: return ".ERROR.. ";
        case logInfo: return ".INFO... ";
        case logMemory: return ".MEMORY. ";
        case logHandle: return ".HANDLE. ";
        case logTrace1: return ".TRACE1. ";
        case logTrace2: return ".TRACE2. ";
    }
    return "........ ";
}

std::string LogFileNameFor(const std::string& executablePath) {
    // The last '.' of the whole path, even when it is in a folder name.
    size_t dot = executablePath.rfind('.');
    return executablePath.substr(0, dot) + ".log";
}

void FormatLogText(char* out, size_t outSize, const char* format, va_list args) {
    LineBuffer line(out, outSize);
    va_list remaining;
    va_copy(remaining, args);
    for (const char* c = format; *c; ++c) {
        const char* plain = c;
        while (*c && *c != '%') ++c;
        line.Append(plain, c - plain);
        // A '%' at the very end writes nothing.
        if (!*c || !c[1]) break;
        const char conversion = *++c;
        if (conversion == '%') line.Append("%", 1);
        else if (std::strchr("dxXphfs", conversion)) AppendConversion(line, conversion, remaining);
        // Any other character is dropped and takes no argument.
    }
    va_end(remaining);
}

void LogMessage(uint32_t level, const char* format, ...) {
    LogState& state = State();
    if ((level & state.mask) == 0) return;

    char line[2048];
    const LocalTime now = CurrentLocalTime();
    int stamp = std::snprintf(line, sizeof line, "%s%d-%02d-%02d_%02d:%02d:%02d.%03d ", LevelTag(level),
                              now.year, now.month, now.day, now.hour, now.minute, now.second,
                              now.millisecond);
    va_list args;
    va_start(args, format);
    FormatLogText(line + stamp, sizeof line - stamp, format, args);
    va_end(args);
    LogAppend(state, line);
}
