/*
 * Forwards the tracking id and the screen names to the analytics methods of the platform side, and
 * only logs when one is missing.
 */
#include "platform/GoogleAnalytics.h"

#include "engine/Log.h"
#include "platform/PlatformMethods.h"

namespace pm = platform_method;

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    if (!pm::call(pm::kAnalytics, "setTrackerWithTrackingId", pm::kTakesText, {trackingId})) {
        eng::logTag(kTag, "Failed to find static method of setTrackerWithTrackingId");
    }
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    // Logged before the look-up, so it appears even when the method is missing.
    eng::logTag(kTag, "called");
    if (!pm::call(pm::kAnalytics, "sendScreen", pm::kTakesText, {screenName})) {
        eng::logTag(kTag, "Failed to find static method of sendScreen");
    }
}
