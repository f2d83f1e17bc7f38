// A recording double of the Flash control for in-process tests of the movie
// window. It records each call as one line in the form of the stand-in
// control's log (fake_flash_control/fake_flash_control.h) without the time,
// fields separated by tabs, so that the same expectations serve in-process
// tests and whole-program tests; it answers what the test sets in its record.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "saver/flash_control.h"
#include "saver/flash_text.h"

class cRecordingFlashControl;

// Shared by a test and every double its factory creates; outlives them.
struct cFlashRecord {
    std::vector<std::string> calls;
    uint32_t version = 0x00090000;   // what FlashVersion answers
    bool playing = true;             // what Playing and IsPlaying answer
    bool failCreate = false;         // the factory throws, as for a missing control
    std::string failMember;          // this member throws, e.g. "LoadMovie"
    cRecordingFlashControl* live = nullptr;  // the double alive now, if any
};

class cRecordingFlashControl final : public cFlashControl {
public:
    explicit cRecordingFlashControl(std::shared_ptr<cFlashRecord> record) : record(std::move(record)) {
        this->record->live = this;
        Record("Create");
    }
    ~cRecordingFlashControl() override {
        record->calls.push_back("Destroy");
        record->live = nullptr;
    }

    // Raises the FSCommand event as the control would.
    void RaiseFSCommand(const std::wstring& command, const std::wstring& args) {
        Record("FSCommand", AnsiFromWide(command) + "\t" + AnsiFromWide(args));
        if (handler) {
            FSCommandHandler call = handler;
            call(command, args);
        }
    }

    uint32_t FlashVersion() override {
        char text[16];
        snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(record->version));
        Record("FlashVersion", text);
        return record->version;
    }
    void SetParentWindow(HWND) override { Record("SetParentWindow"); }
    void SetBounds(int left, int top, int width, int height) override {
        Record("SetObjectRects", std::to_string(left) + "\t" + std::to_string(top) + "\t" +
                                     std::to_string(left + width) + "\t" + std::to_string(top + height));
    }
    void SetOnFSCommand(FSCommandHandler onFSCommand) override {
        Record("SetOnFSCommand");
        handler = std::move(onFSCommand);
    }
    void SetMenu(bool enabled) override { Record("Menu", Flag(enabled)); }
    void SetScale(const std::string& scale) override { Record("Scale", scale); }
    void LoadMovie(int layer, const std::string& path) override {
        bool found = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
        Record("LoadMovie", std::to_string(layer) + "\t" + path + (found ? "" : "\tmissing"));
    }
    void SetVariable(const std::wstring& name, const std::wstring& value) override {
        Record("SetVariable", AnsiFromWide(name) + "\t" + AnsiFromWide(value));
    }
    void SetLoop(bool loop) override { Record("Loop", Flag(loop)); }
    void Play() override { Record("Play"); }
    void Stop() override { Record("Stop"); }
    void Rewind() override { Record("Rewind"); }
    bool Playing() override {
        Record("Playing", Flag(record->playing));
        return record->playing;
    }
    bool IsPlaying() override {
        Record("IsPlaying", Flag(record->playing));
        return record->playing;
    }
    void SetEnabled(bool enabled) override { Record("Enable", Flag(enabled)); }
    void Focus() override { Record("Focus"); }
    void SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_LBUTTONDOWN) {
            Record("WM_LBUTTONDOWN", std::to_string(wParam) + "\t" + std::to_string(LOWORD(lParam)) + "\t" +
                                         std::to_string(HIWORD(lParam)));
        } else if (message == WM_KEYDOWN) {
            Record("WM_KEYDOWN", std::to_string(wParam));
        } else {
            Record("Message", std::to_string(message));
        }
    }

private:
    static std::string Flag(bool flag) { return flag ? "1" : "0"; }

    // Throws for the member the test chose, after recording "Fail<TAB>member".
    void Record(const std::string& member, const std::string& details = std::string()) {
        if (member == record->failMember) {
            record->calls.push_back("Fail\t" + member);
            throw std::runtime_error("Flash control failed " + member + ": fake failure of " + member);
        }
        record->calls.push_back(details.empty() ? member : member + "\t" + details);
    }

    std::shared_ptr<cFlashRecord> record;
    FSCommandHandler handler;
};

// Creates doubles that share `record`; throws like a missing control when
// the record says so.
inline FlashControlFactory RecordingFlashFactory(std::shared_ptr<cFlashRecord> record) {
    return [record](HWND) -> std::unique_ptr<cFlashControl> {
        if (record->failCreate) {
            throw std::runtime_error("Flash control could not be created: Class not registered (0x80040154)");
        }
        return std::make_unique<cRecordingFlashControl>(record);
    };
}
