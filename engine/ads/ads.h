#pragma once
// The advertising SDK and ad-mediation SDK interfaces, and the local ad network.

#include "engine/ads/ad_outcomes.h"
#include "engine/ads/advertising_sdk.h"
#include "engine/ads/local_ad_network.h"
#include "engine/ads/mediation_sdk.h"
