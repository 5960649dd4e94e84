#pragma once
// Screen views for the platform side's analytics tracker. The game never reads anything back.
#include <string>

class GoogleAnalytics {
  public:
    // Once at launch, with the build's tracking id.
    static void setTrackerWithTrackingId(const std::string& trackingId);
    // Once per scene build: "Fangcoif_" followed by the scene's class name.
    static void sendScreen(const std::string& screenName);
};
