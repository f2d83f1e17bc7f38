// Math: functions of numbers and the usual constants.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <cmath>
#include <iterator>
#include <random>

namespace swf {

namespace {

// Every Math function converts its first two arguments, in order, whatever
// it uses: a valueOf on the second argument of abs still runs. Missing
// arguments are NaN.
struct cOperands {
    // NaN stands for an argument that was not passed.
    double x = NAN, y = NAN;
};

// An argument is converted only when it was passed. Converting x before y keeps the order in which
// any valueOf side effects run.
cOperands Operands(cMachine& vm, const cCall& call) {
    cOperands o;
    if (call.Count() > 0) o.x = vm.ToNumber(call.Arg(0));
    if (call.Count() > 1) o.y = vm.ToNumber(call.Arg(1));
    return o;
}

// Like every one-argument function here, abs still calls Operands, so its second argument is
// converted and then discarded.
cValue Abs(cMachine& vm, const cCall& call) { return std::fabs(Operands(vm, call).x); }
cValue Acos(cMachine& vm, const cCall& call) { return std::acos(Operands(vm, call).x); }
cValue Asin(cMachine& vm, const cCall& call) { return std::asin(Operands(vm, call).x); }
cValue Atan(cMachine& vm, const cCall& call) { return std::atan(Operands(vm, call).x); }
// The first argument is y and the second is x, so atan2(1, 0) is about 1.5708, which is π/2.
cValue Atan2(cMachine& vm, const cCall& call) {
    cOperands o = Operands(vm, call);
    return std::atan2(o.x, o.y);
}
cValue Ceil(cMachine& vm, const cCall& call) { return std::ceil(Operands(vm, call).x); }
cValue Cos(cMachine& vm, const cCall& call) { return std::cos(Operands(vm, call).x); }
cValue Exp(cMachine& vm, const cCall& call) { return std::exp(Operands(vm, call).x); }
cValue Floor(cMachine& vm, const cCall& call) { return std::floor(Operands(vm, call).x); }
cValue Log(cMachine& vm, const cCall& call) { return std::log(Operands(vm, call).x); }
cValue Pow(cMachine& vm, const cCall& call) {
    cOperands o = Operands(vm, call);
    return std::pow(o.x, o.y);
}
cValue Sin(cMachine& vm, const cCall& call) { return std::sin(Operands(vm, call).x); }
cValue Sqrt(cMachine& vm, const cCall& call) { return std::sqrt(Operands(vm, call).x); }
cValue Tan(cMachine& vm, const cCall& call) { return std::tan(Operands(vm, call).x); }
// Halves round up, also below zero: round(-2.5) is -2.
cValue Round(cMachine& vm, const cCall& call) { return std::floor(Operands(vm, call).x + 0.5); }

// Only two arguments count: min(3, 2, 1) is 2. With one, the missing
// second is NaN and so is the result.
cValue Max(cMachine& vm, const cCall& call) {
    // With no arguments, max answers -Infinity and min answers Infinity. These are the values that
    // lose to any number.
    if (call.Count() == 0) return -INFINITY;
    cOperands o = Operands(vm, call);
    // This explicit check is needed because std::max returns its first argument when the
    // comparison fails. Without it, max(NaN, 1) would be NaN but max(1, NaN) would be 1; with it,
    // both answer NaN.
    if (std::isnan(o.x) || std::isnan(o.y)) return NAN;
    return std::max(o.x, o.y);
}

cValue Min(cMachine& vm, const cCall& call) {
    if (call.Count() == 0) return INFINITY;
    cOperands o = Operands(vm, call);
    if (std::isnan(o.x) || std::isnan(o.y)) return NAN;
    return std::min(o.x, o.y);
}

// The arguments are still converted for their side effects, then ignored. The generator is static:
// it is seeded once from random_device on the first call and shared by every machine in the
// process. Results fall in [0, 1).
cValue Random(cMachine& vm, const cCall& call) {
    Operands(vm, call);
    static std::mt19937_64 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

const cMethodEntry kMethods[] = {
    {"abs", Abs},   {"acos", Acos}, {"asin", Asin},   {"atan", Atan}, {"atan2", Atan2},
    {"ceil", Ceil}, {"cos", Cos},   {"exp", Exp},     {"floor", Floor}, {"log", Log},
    {"max", Max},   {"min", Min},   {"pow", Pow},     {"random", Random}, {"round", Round},
    {"sin", Sin},   {"sqrt", Sqrt}, {"tan", Tan},
};

}  // namespace

void InstallMath(cMachine& vm) {
    cObject* math = vm.NewObject();
    vm.DefineMethods(math, kMethods, std::size(kMethods));
    const std::pair<const char*, double> constants[] = {
        {"E", 2.718281828459045},      {"LN10", 2.302585092994046}, {"LN2", 0.6931471805599453},
        {"LOG10E", 0.4342944819032518}, {"LOG2E", 1.442695040888963}, {"PI", 3.141592653589793},
        {"SQRT1_2", 0.7071067811865476}, {"SQRT2", 1.4142135623730951},
    };
    for (const auto& [name, value] : constants) {
        // The constants get the same flags as Key's constants: hidden, undeletable and read-only.
        math->Define(vm.Key(name), name, value).flags = propDontEnum | propDontDelete | propReadOnly;
    }
    vm.DefineHidden(vm.Global(), "Math", math);
}

}  // namespace swf
