/*
 * Forwards each call to whichever host HostBridge holds at that moment, so no host is remembered
 * here.
 */
#include "host/AdHelper.h"

#include "host/HostBridge.h"

bool AdHelper::isInterstitialReady() {
    return HostBridge::getInstance()->host().isIntersitialAdReady();
}

bool AdHelper::isRewardedVideoReady() {
    return HostBridge::getInstance()->host().isRewardedAdReady();
}

void AdHelper::loadRewardedVideo() {
    HostBridge::getInstance()->host().loadRewardedVideo();
}
