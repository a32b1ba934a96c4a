/*
 * Turns each ad or purchase request into one logged Java call without arguments and hands the
 * bridge's bool back unchanged: true means only that a shell took the call, not that an ad was
 * shown or a purchase went through.
 */
#include "bridge/AdsManager.h"

#include "bridge/JavaBridge.h"
#include "engine/base/Log.h"

namespace bridge {

// The line is logged before the call, so it appears even when false comes back.
bool callJava(const JavaCall& call) {
    engine::log("%s", call.logLine);
    return JavaBridge::get().callStaticVoidMethod(call.method);
}

} // namespace bridge

bool AdsManager::showFullAdmob() {
    return bridge::callJava(bridge::kShowFullAdmob);
}
bool AdsManager::showAdBuddiz() {
    return bridge::callJava(bridge::kShowAdBuddiz);
}
bool AdsManager::showAdBuddizVideo() {
    return bridge::callJava(bridge::kShowAdBuddizVideo);
}

bool ShopRequests::sendBuySuperPackageMessageC2J() {
    return bridge::callJava(bridge::kBuySuperPackage);
}
bool ShopRequests::sendBuyBestPackageMessageC2J() {
    return bridge::callJava(bridge::kBuyBestPackage);
}
bool ShopRequests::sendBuyExtraDiamondMessageC2J() {
    return bridge::callJava(bridge::kBuyExtraDiamond);
}
bool ShopRequests::sendBuyExtraSupportMessageC2J() {
    return bridge::callJava(bridge::kBuyExtraSupport);
}
bool ShopRequests::sendBuyExtraShieldMessageC2J() {
    return bridge::callJava(bridge::kBuyExtraShield);
}
