// Date: a time in milliseconds since 1970 (UTC), read and written in local
// time through the C library's calendar.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/conversions.h"
#include "swf/avm1/machine.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>

namespace swf {

namespace {

// The first seven values follow the argument order of the constructor and the setters, and Set
// uses them as indices 0 to 6. fDay is 7, past those arrays, so it is only ever read.
enum Field { fYear, fMonth, fDate, fHours, fMinutes, fSeconds, fMilliseconds, fDay };

double TimeOf(const cValue& self) {
    cObject* o = self.Object();
    // A plain object, or one whose primitive is not a number, reads as NaN, and every getter then
    // answers NaN.
    return o && o->Primitive().IsNumber() ? o->Primitive().Number() : NAN;
}

// Times beyond 100 million days either side of 1970 are invalid dates, as
// in ECMAScript; they would not fit the C library's time type either.
bool Breakdown(double time, bool utc, std::tm& out) {
    // 8.64e15 ms is 100,000,000 days of 86,400,000 ms each.
    if (!std::isfinite(time) || std::fabs(time) > 8.64e15) return false;
    // floor rounds toward minus infinity, so time -1 falls in second -1 (23:59:59 UTC on the last
    // day of 1969) rather than second 0. The library's result lives in shared storage, so it is
    // copied into `out` before any further call.
    std::time_t seconds = static_cast<std::time_t>(std::floor(time / 1000));
    const std::tm* t = utc ? std::gmtime(&seconds) : std::localtime(&seconds);
    if (!t) return false;
    out = *t;
    return true;
}

double FieldOf(double time, bool utc, Field field) {
    std::tm t;
    if (!Breakdown(time, utc, t)) return NAN;
    switch (field) {
    case fYear: return t.tm_year + 1900;
    case fMonth: return t.tm_mon;
    case fDate: return t.tm_mday;
    case fHours: return t.tm_hour;
    case fMinutes: return t.tm_min;
    case fSeconds: return t.tm_sec;
    // Milliseconds come from the time itself, because tm has no field for them. floor keeps the
    // result between 0 and 999 for times before 1970: -1 gives -1 - (-1)*1000 = 999.
    case fMilliseconds: return time - std::floor(time / 1000) * 1000;
    case fDay: return t.tm_wday;
    }
    return NAN;
}

// mktime normalises fields that are out of range, so month 12 becomes January of the next year and
// day 0 becomes the last day of the previous month. tm_isdst -1 lets the library decide whether
// daylight saving applies. Milliseconds are added after mktime, truncated toward zero.
double LocalTime(double year, double month, double day, double hours, double minutes, double seconds, double ms) {
    for (double v : {year, month, day, hours, minutes, seconds, ms}) {
        if (!std::isfinite(v)) return NAN;
    }
    std::tm t{};
    t.tm_year = ToClampedInt(year) - 1900;
    t.tm_mon = ToClampedInt(month);
    t.tm_mday = ToClampedInt(day);
    t.tm_hour = ToClampedInt(hours);
    t.tm_min = ToClampedInt(minutes);
    t.tm_sec = ToClampedInt(seconds);
    t.tm_isdst = -1;
    std::time_t made = std::mktime(&t);
    return made == static_cast<std::time_t>(-1) ? NAN : static_cast<double>(made) * 1000 + std::trunc(ms);
}

double Now() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

cValue Construct(cMachine& vm, const cCall& call) {
    double time = Now();
    // One argument is taken as a time value in milliseconds. Two or more are local calendar
    // fields, and any missing field is 0, except the day, which is 1.
    if (call.Count() == 1) {
        time = vm.ToNumber(call.Arg(0));
    } else if (call.Count() > 1) {
        double f[7] = {0, 0, 1, 0, 0, 0, 0};
        for (size_t i = 0; i < 7 && i < call.Count(); ++i) f[i] = vm.ToNumber(call.Arg(i));
        // Two-digit years mean 1900 and later.
        if (f[0] >= 0 && f[0] < 100) f[0] += 1900;
        time = LocalTime(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    }
    // Called as a function, the arguments are ignored: it builds a fresh Date of the current time
    // and returns its text.
    if (!call.constructing) return vm.ToString(vm.Construct(vm.GetMember(vm.Global(), "Date"), {}));
    if (cObject* o = call.self.Object()) o->SetPrimitive(time);
    return call.self;
}

template <Field field, bool utc>
cValue Get(cMachine&, const cCall& call) {
    return FieldOf(TimeOf(call.self), utc, field);
}

// Years since 1900: 2026 reads as 126.
cValue GetYear(cMachine&, const cCall& call) { return FieldOf(TimeOf(call.self), false, fYear) - 1900; }
cValue GetTime(cMachine&, const cCall& call) { return TimeOf(call.self); }

// The same instant is broken down as local fields and as UTC fields. Both sets are then read back
// through mktime as if they were local, and the gap is returned in minutes. At GMT+0100 the UTC
// fields are an hour behind, so the result is -3,600,000 / 60000 = -60: zones east of UTC come out
// negative.
cValue GetTimezoneOffset(cMachine&, const cCall& call) {
    double time = TimeOf(call.self);
    std::tm local, utc;
    if (!Breakdown(time, false, local) || !Breakdown(time, true, utc)) return NAN;
    double localMs = LocalTime(local.tm_year + 1900, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0);
    double utcAsLocal = LocalTime(utc.tm_year + 1900, utc.tm_mon, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, 0);
    return (utcAsLocal - localMs) / 60000;
}

cValue SetTime(cMachine& vm, const cCall& call) {
    // The number is stored as given, without rounding or range checks, and it is returned even
    // when this is not an object.
    double time = vm.ToNumber(call.Arg(0));
    if (cObject* o = call.self.Object()) o->SetPrimitive(time);
    return time;
}

// Local setters: the fields from `first` on come from the arguments, the
// rest stay.
template <Field first>
cValue Set(cMachine& vm, const cCall& call) {
    cObject* o = call.self.Object();
    if (!o) return {};
    double time = TimeOf(call.self);
    double f[7];
    // An invalid date starts from time 0, broken down in local time, before the arguments replace
    // fields.
    for (int i = 0; i < 7; ++i) f[i] = FieldOf(std::isfinite(time) ? time : 0, false, static_cast<Field>(i));
    // setHours(10, 30) has first = fHours (3), so it writes f[3] = 10 and f[4] = 30. Arguments
    // past milliseconds are ignored.
    for (size_t i = 0; first + i < 7 && i < call.Count(); ++i) f[first + i] = vm.ToNumber(call.Arg(i));
    double updated = LocalTime(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    o->SetPrimitive(updated);
    return updated;
}

// "Tue Dec 15 11:56:56 GMT+0100 2026", as the format's player prints dates.
cValue ToString(cMachine& vm, const cCall& call) {
    double time = TimeOf(call.self);
    std::tm t;
    if (!Breakdown(time, false, t)) return "Invalid Date";
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The offset is negated so that zones east of UTC print with a plus sign: -60 becomes 60,
    // printed as "+0100".
    int offset = -ToClampedInt(vm.ToNumber(GetTimezoneOffset(vm, call)));
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d GMT%c%02d%02d %d", kDays[t.tm_wday], kMonths[t.tm_mon],
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, offset < 0 ? '-' : '+', std::abs(offset) / 60,
                  std::abs(offset) % 60, t.tm_year + 1900);
    return std::string(text);
}

cValue Utc(cMachine& vm, const cCall& call) {
    double f[7] = {0, 0, 1, 0, 0, 0, 0};
    // Each argument is truncated toward zero before the finiteness check. Any NaN or infinity
    // makes the whole result NaN.
    for (size_t i = 0; i < 7 && i < call.Count(); ++i) f[i] = std::trunc(vm.ToNumber(call.Arg(i)));
    for (double v : f) {
        if (!std::isfinite(v)) return NAN;
    }
    // The two-digit year rule is the same as the constructor's.
    if (f[0] >= 0 && f[0] < 100) f[0] += 1900;
    // Days from civil (Howard Hinnant's algorithm), free of the local zone.
    double y = f[0] + std::floor(f[1] / 12);
    double m = f[1] - std::floor(f[1] / 12) * 12 + 1;
    y -= m <= 2;
    double era = std::floor(y / 400);
    double yoe = y - era * 400;
    // The day of the year counts from March 1. For March, m = 3, the fraction is floor(2/5) = 0,
    // so doy = date - 1.
    double doy = std::floor((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5) + f[2] - 1;
    double doe = yoe * 365 + std::floor(yoe / 4) - std::floor(yoe / 100) + doy;
    // 719468 moves day 0 from 0000-03-01 to 1970-01-01. For 1970-01-01: y = 1969, era = 4, yoe =
    // 369, doy = 306, doe = 135080, and 584388 + 135080 - 719468 = 0.
    double days = era * 146097 + doe - 719468;
    // Hours, minutes, seconds and milliseconds are not range-checked, so hour 25 simply carries
    // into the next day.
    return ((days * 24 + f[3]) * 60 + f[4]) * 60000 + f[5] * 1000 + f[6];
}

const cMethodEntry kMethods[] = {
    {"getFullYear", Get<fYear, false>},       {"getMonth", Get<fMonth, false>},
    {"getDate", Get<fDate, false>},           {"getDay", Get<fDay, false>},
    {"getHours", Get<fHours, false>},         {"getMinutes", Get<fMinutes, false>},
    {"getSeconds", Get<fSeconds, false>},     {"getMilliseconds", Get<fMilliseconds, false>},
    {"getUTCFullYear", Get<fYear, true>},     {"getUTCMonth", Get<fMonth, true>},
    {"getUTCDate", Get<fDate, true>},         {"getUTCDay", Get<fDay, true>},
    {"getUTCHours", Get<fHours, true>},       {"getUTCMinutes", Get<fMinutes, true>},
    {"getUTCSeconds", Get<fSeconds, true>},   {"getUTCMilliseconds", Get<fMilliseconds, true>},
    {"getYear", GetYear},                     {"getTime", GetTime},
    {"valueOf", GetTime},                     {"getTimezoneOffset", GetTimezoneOffset},
    {"setTime", SetTime},                     {"setFullYear", Set<fYear>},
    {"setMonth", Set<fMonth>},                {"setDate", Set<fDate>},
    {"setHours", Set<fHours>},                {"setMinutes", Set<fMinutes>},
    {"setSeconds", Set<fSeconds>},            {"setMilliseconds", Set<fMilliseconds>},
    {"toString", ToString},
};

}  // namespace

void InstallDate(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    // The prototype is also recorded in the machine's prototype table under date.
    vm.MutablePrototypes().date = prototype;
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    // UTC lives on the constructor, not on the prototype, and is hidden from enumeration.
    vm.DefineHidden(ctor, "UTC", vm.NewNativeFunction(Utc));
    vm.DefineHidden(vm.Global(), "Date", ctor);
}

}  // namespace swf
