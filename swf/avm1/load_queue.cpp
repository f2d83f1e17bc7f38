#include "swf/avm1/load_queue.h"

#include "swf/avm1/machine.h"
#include "swf/avm1/url_variables.h"
#include "swf/text/text_encoding.h"

namespace swf {

namespace {

// Text files written by editors often start with a UTF-8 byte order mark;
// it is no part of the data.
void DropByteOrderMark(std::string& text) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

// Movies before version 6 read files in the system's code page, as they
// store their own texts.
void ToMovieEncoding(cMachine& vm, std::string& text) {
    if (vm.Version() < 6) text = EncodeUtf8(DecodeMovieText(text, vm.Version()));
}

}  // namespace

void SetByteCount(cMachine& vm, cObject* target, const std::string& name, double bytes) {
    target->Define(vm.Key(name), name, bytes, propDontDelete);
}

void cLoadQueue::Add(cMachine& vm, cObject* target, const std::string& address, Kind kind) {
    vm.Pin(target);
    pending_.push_back({target, address, kind, nullptr});
}

void cLoadQueue::AddTask(cMachine& vm, cObject* target, Task task) {
    vm.Pin(target);
    pending_.push_back({target, std::string(), Kind::Task, std::move(task)});
}

void cLoadQueue::FinishAll(cMachine& vm) {
    std::vector<Load> due;
    due.swap(pending_);
    for (const Load& load : due) {
        Finish(vm, load);
        vm.Unpin(load.target);
    }
}

void cLoadQueue::Finish(cMachine& vm, const Load& load) {
    if (load.kind == Kind::Broadcast) {
        vm.CallMethodFromHost(load.target, "broadcastMessage", {cValue(load.address), cValue(load.target)});
        return;
    }
    if (load.kind == Kind::Task) {
        load.task(vm, load.target);
        return;
    }
    if (load.kind == Kind::Refused) {
        vm.CallMethodFromHost(load.target, load.address, {cValue(false)});
        return;
    }
    std::string text;
    bool read = vm.Host().ReadCompanionFile(load.address, text);
    if (!read) vm.Log("load of \"" + load.address + "\" failed: only files beside the movie are read");
    if (load.kind == Kind::Variables) {
        if (!read) return;
        DropByteOrderMark(text);
        ToMovieEncoding(vm, text);
        for (const auto& [name, value] : DecodeUrlVariables(text)) vm.SetMember(load.target, name, value);
        vm.CallMethodFromHost(load.target, "onData", {});
        return;
    }
    if (read) {
        SetByteCount(vm, load.target, "_bytesLoaded", double(text.size()));
        SetByteCount(vm, load.target, "_bytesTotal", double(text.size()));
        DropByteOrderMark(text);
        ToMovieEncoding(vm, text);
    }
    vm.CallMethodFromHost(load.target, "onData", {read ? cValue(text) : cValue()});
}

}  // namespace swf
