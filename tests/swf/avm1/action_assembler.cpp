#include "action_assembler.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace swf::test {

namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutString(std::vector<uint8_t>& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}

}  // namespace

void cAssembler::Emit(uint8_t code, const std::vector<uint8_t>& payload) {
    bytes_.push_back(code);
    if (code >= 0x80) {
        PutU16(bytes_, static_cast<uint32_t>(payload.size()));
        bytes_.insert(bytes_.end(), payload.begin(), payload.end());
    }
}

cAssembler& cAssembler::Push(std::vector<cOperand> operands) {
    std::vector<uint8_t> p;
    for (const cOperand& o : operands) {
        switch (o.kind) {
        case cOperand::Text: p.push_back(0); PutString(p, o.text); break;
        case cOperand::Number: {
            p.push_back(6);
            uint64_t bits;
            std::memcpy(&bits, &o.number, 8);
            PutU32(p, static_cast<uint32_t>(bits >> 32));
            PutU32(p, static_cast<uint32_t>(bits));
            break;
        }
        case cOperand::Integer: p.push_back(7); PutU32(p, static_cast<uint32_t>(static_cast<int32_t>(o.number))); break;
        case cOperand::Bool: p.push_back(5); p.push_back(o.number != 0); break;
        case cOperand::Null: p.push_back(2); break;
        case cOperand::Undefined: p.push_back(3); break;
        case cOperand::Register: p.push_back(4); p.push_back(static_cast<uint8_t>(o.number)); break;
        case cOperand::Constant:
            if (o.number < 256) {
                p.push_back(8);
                p.push_back(static_cast<uint8_t>(o.number));
            } else {
                p.push_back(9);
                PutU16(p, static_cast<uint32_t>(o.number));
            }
            break;
        }
    }
    Emit(0x96, p);
    return *this;
}

cAssembler& cAssembler::Op(uint8_t code) {
    Emit(code, {});
    return *this;
}

cAssembler& cAssembler::Raw(uint8_t code, const std::vector<uint8_t>& payload) {
    Emit(code, payload);
    return *this;
}

cAssembler& cAssembler::ConstantPool(const std::vector<std::string>& texts) {
    std::vector<uint8_t> p;
    PutU16(p, static_cast<uint32_t>(texts.size()));
    for (const std::string& t : texts) PutString(p, t);
    Emit(0x88, p);
    return *this;
}

cAssembler& cAssembler::StoreRegister(int r) {
    Emit(0x87, {static_cast<uint8_t>(r)});
    return *this;
}

cAssembler& cAssembler::Branch(uint8_t code, const std::string& label) {
    Emit(code, {0, 0});
    branches_.emplace_back(bytes_.size() - 2, label);
    return *this;
}

cAssembler& cAssembler::Label(const std::string& label) {
    labels_[label] = bytes_.size();
    return *this;
}

cAssembler& cAssembler::Function(const std::string& name, const std::vector<std::string>& params, const cAssembler& body) {
    std::vector<uint8_t> code = body.Bytes();
    std::vector<uint8_t> p;
    PutString(p, name);
    PutU16(p, static_cast<uint32_t>(params.size()));
    for (const std::string& param : params) PutString(p, param);
    PutU16(p, static_cast<uint32_t>(code.size()));
    Emit(0x9B, p);
    bytes_.insert(bytes_.end(), code.begin(), code.end());
    return *this;
}

cAssembler& cAssembler::Function2(const std::string& name, uint8_t registers, uint16_t flags,
                                  const std::vector<std::pair<uint8_t, std::string>>& params, const cAssembler& body) {
    std::vector<uint8_t> code = body.Bytes();
    std::vector<uint8_t> p;
    PutString(p, name);
    PutU16(p, static_cast<uint32_t>(params.size()));
    p.push_back(registers);
    PutU16(p, flags);
    for (const auto& [reg, param] : params) {
        p.push_back(reg);
        PutString(p, param);
    }
    PutU16(p, static_cast<uint32_t>(code.size()));
    Emit(0x8E, p);
    bytes_.insert(bytes_.end(), code.begin(), code.end());
    return *this;
}

cAssembler& cAssembler::With(const cAssembler& body) {
    std::vector<uint8_t> code = body.Bytes();
    std::vector<uint8_t> p;
    PutU16(p, static_cast<uint32_t>(code.size()));
    Emit(0x94, p);
    bytes_.insert(bytes_.end(), code.begin(), code.end());
    return *this;
}

cAssembler& cAssembler::Try(const std::string& catchName, const cAssembler& tryBody, const cAssembler& catchBody,
                            const cAssembler* finallyBody) {
    std::vector<uint8_t> t = tryBody.Bytes(), c = catchBody.Bytes(), f;
    if (finallyBody) f = finallyBody->Bytes();
    std::vector<uint8_t> p;
    p.push_back(static_cast<uint8_t>(0x01 | (finallyBody ? 0x02 : 0)));
    PutU16(p, static_cast<uint32_t>(t.size()));
    PutU16(p, static_cast<uint32_t>(c.size()));
    PutU16(p, static_cast<uint32_t>(f.size()));
    PutString(p, catchName);
    Emit(0x8F, p);
    for (const auto* part : {&t, &c, &f}) bytes_.insert(bytes_.end(), part->begin(), part->end());
    return *this;
}

cAssembler& cAssembler::GetUrl(const std::string& url, const std::string& target) {
    std::vector<uint8_t> p;
    PutString(p, url);
    PutString(p, target);
    Emit(0x83, p);
    return *this;
}

std::vector<uint8_t> cAssembler::Bytes() const {
    std::vector<uint8_t> out = bytes_;
    for (const auto& [at, label] : branches_) {
        auto found = labels_.find(label);
        if (found == labels_.end()) throw std::logic_error("no label " + label);
        int offset = static_cast<int>(found->second) - static_cast<int>(at + 2);
        out[at] = static_cast<uint8_t>(offset);
        out[at + 1] = static_cast<uint8_t>(offset >> 8);
    }
    return out;
}

std::vector<std::string> RunScript(const cAssembler& script, int swfVersion) {
    cRecordingHost host;
    cMachine vm(swfVersion, &host);
    vm.RunActions(std::make_shared<const std::vector<uint8_t>>(script.Bytes()), vm.NewObject());
    for (const std::string& line : host.logged) host.traced.push_back("log: " + line);
    return host.traced;
}

}  // namespace swf::test
