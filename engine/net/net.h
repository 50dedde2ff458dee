#pragma once
// Web requests.

#include "engine/net/web_request.h"
