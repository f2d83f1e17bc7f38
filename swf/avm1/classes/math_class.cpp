// Math: functions of numbers and the usual constants.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <cmath>
#include <iterator>
#include <random>

namespace swf {

namespace {

double N(cMachine& vm, const cCall& call, size_t i) { return call.Count() > i ? vm.ToNumber(call.Arg(i)) : NAN; }

cValue Abs(cMachine& vm, const cCall& call) { return std::fabs(N(vm, call, 0)); }
cValue Acos(cMachine& vm, const cCall& call) { return std::acos(N(vm, call, 0)); }
cValue Asin(cMachine& vm, const cCall& call) { return std::asin(N(vm, call, 0)); }
cValue Atan(cMachine& vm, const cCall& call) { return std::atan(N(vm, call, 0)); }
cValue Atan2(cMachine& vm, const cCall& call) { return std::atan2(N(vm, call, 0), N(vm, call, 1)); }
cValue Ceil(cMachine& vm, const cCall& call) { return std::ceil(N(vm, call, 0)); }
cValue Cos(cMachine& vm, const cCall& call) { return std::cos(N(vm, call, 0)); }
cValue Exp(cMachine& vm, const cCall& call) { return std::exp(N(vm, call, 0)); }
cValue Floor(cMachine& vm, const cCall& call) { return std::floor(N(vm, call, 0)); }
cValue Log(cMachine& vm, const cCall& call) { return std::log(N(vm, call, 0)); }
cValue Pow(cMachine& vm, const cCall& call) { return std::pow(N(vm, call, 0), N(vm, call, 1)); }
cValue Sin(cMachine& vm, const cCall& call) { return std::sin(N(vm, call, 0)); }
cValue Sqrt(cMachine& vm, const cCall& call) { return std::sqrt(N(vm, call, 0)); }
cValue Tan(cMachine& vm, const cCall& call) { return std::tan(N(vm, call, 0)); }
// Halves round up, also below zero: round(-2.5) is -2.
cValue Round(cMachine& vm, const cCall& call) { return std::floor(N(vm, call, 0) + 0.5); }

cValue Max(cMachine& vm, const cCall& call) {
    double best = -INFINITY;
    for (size_t i = 0; i < call.Count(); ++i) {
        double n = vm.ToNumber(call.Arg(i));
        if (std::isnan(n)) return NAN;
        best = std::max(best, n);
    }
    return best;
}

cValue Min(cMachine& vm, const cCall& call) {
    double best = INFINITY;
    for (size_t i = 0; i < call.Count(); ++i) {
        double n = vm.ToNumber(call.Arg(i));
        if (std::isnan(n)) return NAN;
        best = std::min(best, n);
    }
    return best;
}

cValue Random(cMachine&, const cCall&) {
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
        math->Define(vm.Key(name), name, value).flags = propDontEnum | propDontDelete | propReadOnly;
    }
    vm.DefineHidden(vm.Global(), "Math", math);
}

}  // namespace swf
