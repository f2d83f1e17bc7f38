// Answers the next message box that the given thread shows: records its
// title, text and owner, then presses OK. For code under test that reports
// through a modal message box on the test's own thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();  // waits for the watcher, which gives up after ten seconds
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    // Valid once the code that showed the box has returned.
    bool Seen() const { return seen_; }
    const std::string& Title() const { return title_; }
    const std::string& Text() const { return text_; }
    HWND Owner() const { return owner_; }

private:
    void Watch(DWORD threadId);

    std::thread watcher_;
    std::atomic<bool> seen_{false};
    std::string title_;
    std::string text_;
    HWND owner_ = nullptr;
};
