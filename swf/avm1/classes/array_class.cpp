// Array: elements in a vector; every method of the format's Array,
// including sort and sortOn with their option bits.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace swf {

namespace {

enum SortOption : int {
    sortCaseInsensitive = 1,
    sortDescending = 2,
    sortUniqueSort = 4,
    sortReturnIndexedArray = 8,
    sortNumeric = 16,
};

std::vector<cValue>* ElementsOf(const cCall& call) {
    cObject* o = call.self.Object();
    return o && o->IsArray() ? &o->Elements() : nullptr;
}

// A relative position: negative counts from the end; clamped to 0..size.
size_t Position(cMachine& vm, const cValue& v, size_t size, size_t missing) {
    if (v.IsUndefined()) return missing;
    double n = std::trunc(vm.ToNumber(v));
    if (std::isnan(n)) return 0;
    if (n < 0) n += static_cast<double>(size);
    if (n < 0) return 0;
    return n > static_cast<double>(size) ? size : static_cast<size_t>(n);
}

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* array = call.constructing && call.self.Object() && call.self.Object()->IsArray()
                         ? call.self.Object()
                         : vm.NewArray();
    if (call.Count() == 1 && call.Arg(0).IsNumber()) {
        double n = call.Arg(0).Number();
        if (n >= 0 && n < cMachine::kMaxArrayLength) array->Elements().resize(static_cast<size_t>(n));
    } else {
        array->Elements() = call.args;
    }
    return array;
}

cValue Push(cMachine&, const cCall& call) {
    std::vector<cValue>* e = ElementsOf(call);
    if (!e) return {};
    if (e->size() + call.Count() > cMachine::kMaxArrayLength) throw cScriptAbort{"an array grew beyond its limit"};
    e->insert(e->end(), call.args.begin(), call.args.end());
    return static_cast<double>(e->size());
}

cValue Pop(cMachine&, const cCall& call) {
    std::vector<cValue>* e = ElementsOf(call);
    if (!e || e->empty()) return {};
    cValue last = e->back();
    e->pop_back();
    return last;
}

cValue Shift(cMachine&, const cCall& call) {
    std::vector<cValue>* e = ElementsOf(call);
    if (!e || e->empty()) return {};
    cValue first = e->front();
    e->erase(e->begin());
    return first;
}

cValue Unshift(cMachine&, const cCall& call) {
    std::vector<cValue>* e = ElementsOf(call);
    if (!e) return {};
    if (e->size() + call.Count() > cMachine::kMaxArrayLength) throw cScriptAbort{"an array grew beyond its limit"};
    e->insert(e->begin(), call.args.begin(), call.args.end());
    return static_cast<double>(e->size());
}

std::string JoinWith(cMachine& vm, const std::vector<cValue>& e, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < e.size(); ++i) {
        if (i) text += separator;
        text += vm.ToString(e[i]);
        if (text.size() > cMachine::kMaxStringLength) throw cScriptAbort{"a text grew beyond 64 MiB"};
    }
    return text;
}

cValue Join(cMachine& vm, const cCall& call) {
    std::vector<cValue>* e = ElementsOf(call);
    if (!e) return {};
    std::vector<cValue> copy = *e;  // toString of an element may change the array
    return JoinWith(vm, copy, call.Arg(0).IsUndefined() ? "," : vm.ToString(call.Arg(0)));
}

cValue ToString(cMachine& vm, const cCall& call) {
    std::vector<cValue>* e = ElementsOf(call);
    if (!e) return "[object Object]";
    std::vector<cValue> copy = *e;
    return JoinWith(vm, copy, ",");
}

cValue Reverse(cMachine&, const cCall& call) {
    if (std::vector<cValue>* e = ElementsOf(call)) std::reverse(e->begin(), e->end());
    return call.self;
}

cValue Concat(cMachine& vm, const cCall& call) {
    std::vector<cValue>* e = ElementsOf(call);
    std::vector<cValue> joined = e ? *e : std::vector<cValue>{};
    for (const cValue& arg : call.args) {
        cObject* o = arg.Object();
        if (o && o->IsArray()) {
            joined.insert(joined.end(), o->Elements().begin(), o->Elements().end());
        } else {
            joined.push_back(arg);
        }
        if (joined.size() > cMachine::kMaxArrayLength) throw cScriptAbort{"an array grew beyond its limit"};
    }
    return vm.NewArray(std::move(joined));
}

cValue Slice(cMachine& vm, const cCall& call) {
    std::vector<cValue>* e = ElementsOf(call);
    if (!e) return {};
    size_t from = Position(vm, call.Arg(0), e->size(), 0);
    size_t to = Position(vm, call.Arg(1), e->size(), e->size());
    if (to < from) to = from;
    return vm.NewArray(std::vector<cValue>(e->begin() + from, e->begin() + to));
}

cValue Splice(cMachine& vm, const cCall& call) {
    std::vector<cValue>* e = ElementsOf(call);
    // An undefined start is no start at all: nothing changes.
    if (!e || call.Arg(0).IsUndefined()) return {};
    size_t from = Position(vm, call.Arg(0), e->size(), 0);
    size_t count = e->size() - from;
    if (call.Count() > 1) {
        double n = vm.ToNumber(call.Arg(1));
        count = std::isnan(n) || n < 0 ? 0 : std::min(count, static_cast<size_t>(std::min(n, 1e15)));
    }
    std::vector<cValue> removed(e->begin() + from, e->begin() + from + count);
    e->erase(e->begin() + from, e->begin() + from + count);
    if (call.Count() > 2) e->insert(e->begin() + from, call.args.begin() + 2, call.args.end());
    return vm.NewArray(std::move(removed));
}

// ---- sorting

std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

class cSorter {
public:
    cSorter(cMachine& vm, int options, cValue compare, std::vector<std::string> fields)
        : vm_(vm), options_(options), compare_(std::move(compare)), fields_(std::move(fields)) {}

    // Negative, zero or positive, as a script comparer answers.
    double Compare(const cValue& a, const cValue& b) {
        if (fields_.empty()) return Direction(CompareValues(a, b));
        for (const std::string& field : fields_) {
            double order = CompareValues(vm_.GetMember(a, field), vm_.GetMember(b, field));
            if (order != 0) return Direction(order);
        }
        return 0;
    }
    bool sawEqual = false;

private:
    double Direction(double order) {
        if (order == 0) sawEqual = true;
        return (options_ & sortDescending) ? -order : order;
    }
    double CompareValues(const cValue& a, const cValue& b) {
        if (compare_.IsObject()) {
            double n = vm_.ToNumber(vm_.Call(compare_, cValue(), {a, b}));
            return std::isnan(n) ? 0 : n;
        }
        if (options_ & sortNumeric) {
            double x = vm_.ToNumber(a), y = vm_.ToNumber(b);
            if (std::isnan(x) || std::isnan(y)) return std::isnan(x) - std::isnan(y);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        std::string x = vm_.ToString(a), y = vm_.ToString(b);
        if (options_ & sortCaseInsensitive) x = Lower(std::move(x)), y = Lower(std::move(y));
        return x < y ? -1 : x > y ? 1 : 0;
    }

    cMachine& vm_;
    int options_;
    cValue compare_;
    std::vector<std::string> fields_;
};

// A merge sort of indices: a script comparer that contradicts itself can
// give a strange order but never a read outside the array.
void MergeSort(std::vector<size_t>& order, const std::vector<cValue>& values, cSorter& sorter) {
    std::vector<size_t> buffer(order.size());
    for (size_t width = 1; width < order.size(); width *= 2) {
        for (size_t lo = 0; lo < order.size(); lo += 2 * width) {
            size_t mid = std::min(lo + width, order.size()), hi = std::min(lo + 2 * width, order.size());
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                buffer[k++] = sorter.Compare(values[order[j]], values[order[i]]) < 0 ? order[j++] : order[i++];
            }
            while (i < mid) buffer[k++] = order[i++];
            while (j < hi) buffer[k++] = order[j++];
        }
        order.swap(buffer);
    }
}

cValue SortWith(cMachine& vm, const cCall& call, cSorter& sorter, int options) {
    std::vector<cValue>* e = ElementsOf(call);
    if (!e) return {};
    std::vector<cValue> values = *e;
    std::vector<size_t> order(values.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    MergeSort(order, values, sorter);
    if ((options & sortUniqueSort) && sorter.sawEqual) return 0.0;
    if (options & sortReturnIndexedArray) {
        std::vector<cValue> indices;
        for (size_t i : order) indices.push_back(static_cast<double>(i));
        return vm.NewArray(std::move(indices));
    }
    std::vector<cValue> sorted;
    for (size_t i : order) sorted.push_back(values[i]);
    if (std::vector<cValue>* now = ElementsOf(call)) *now = std::move(sorted);
    return call.self;
}

// sort(), sort(options), sort(compare), sort(compare, options).
cValue Sort(cMachine& vm, const cCall& call) {
    cValue compare;
    int options = 0;
    if (cObject* fn = call.Arg(0).Object(); fn && fn->IsFunction()) {
        compare = call.Arg(0);
        options = vm.ToInt32(call.Arg(1));
    } else if (!call.Arg(0).IsUndefined()) {
        options = vm.ToInt32(call.Arg(0));
    }
    cSorter sorter(vm, options, compare, {});
    return SortWith(vm, call, sorter, options);
}

// sortOn("field", options) or sortOn(["a", "b"], options).
cValue SortOn(cMachine& vm, const cCall& call) {
    std::vector<std::string> fields;
    cObject* list = call.Arg(0).Object();
    if (list && list->IsArray()) {
        for (const cValue& f : list->Elements()) fields.push_back(vm.ToString(f));
    } else if (!call.Arg(0).IsNullish()) {
        fields.push_back(vm.ToString(call.Arg(0)));
    }
    if (fields.empty()) return call.self;
    int options = vm.ToInt32(call.Arg(1));
    cSorter sorter(vm, options, cValue(), std::move(fields));
    return SortWith(vm, call, sorter, options);
}

const cMethodEntry kMethods[] = {
    {"push", Push},       {"pop", Pop},       {"shift", Shift},   {"unshift", Unshift},
    {"join", Join},       {"toString", ToString}, {"reverse", Reverse}, {"concat", Concat},
    {"slice", Slice},     {"splice", Splice}, {"sort", Sort},     {"sortOn", SortOn},
};

}  // namespace

void InstallArray(cMachine& vm) {
    // Array.prototype is an array itself, so objects made from it are arrays.
    cObject* prototype = vm.NewArray();
    prototype->SetProto(vm.Prototypes().object);
    vm.MutablePrototypes().array = prototype;
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    const std::pair<const char*, int> options[] = {
        {"CASEINSENSITIVE", sortCaseInsensitive}, {"DESCENDING", sortDescending},
        {"UNIQUESORT", sortUniqueSort},           {"RETURNINDEXEDARRAY", sortReturnIndexedArray},
        {"NUMERIC", sortNumeric},
    };
    for (const auto& [name, bit] : options) {
        cProperty& p = ctor->Define(vm.Key(name), name, static_cast<double>(bit));
        p.flags = propDontEnum | propDontDelete | propReadOnly;
    }
    vm.DefineHidden(vm.Global(), "Array", ctor);
}

}  // namespace swf
