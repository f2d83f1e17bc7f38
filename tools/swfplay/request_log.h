// The requests a movie makes, written into its trace in the form the
// conformance corpus records them.
#pragma once

#include "swf/avm1/network_request.h"

#include <string>

std::string DescribeRequest(const swf::cNetworkRequest& request);
