// ExternalInterface's own encoding of values as XML text (_toXML and its
// kin) and back from XML nodes (_toAS and its kin): a container page would
// receive and send calls in it.
#pragma once

namespace swf {

class cMachine;
class cObject;

void DefineExternalInterfaceValueHelpers(cMachine& vm, cObject* externalInterface);

}  // namespace swf
