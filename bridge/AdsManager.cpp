/*
 * Turns each ad or purchase request into one callJava() with its constant, which keeps method name
 * and log line paired. callJava() looks up the bridge on each call, so a newly installed one takes
 * effect at once.
 */
#include "bridge/AdsManager.h"

#include "bridge/JavaBridge.h"
#include "engine/base/Log.h"

namespace bridge {

void callJava(const JavaCall& call) {
    // Passed as an argument, not as the format, so a percent sign in it prints literally.
    engine::log("%s", call.logLine);
    JavaBridge::get().callStaticVoidMethod(call.method);
}

} // namespace bridge

void AdsManager::showFullAdmob() {
    bridge::callJava(bridge::kShowFullAdmob);
}
void AdsManager::showAdBuddiz() {
    bridge::callJava(bridge::kShowAdBuddiz);
}
void AdsManager::showAdBuddizVideo() {
    bridge::callJava(bridge::kShowAdBuddizVideo);
}

void ShopRequests::sendBuySuperPackageMessageC2J() {
    bridge::callJava(bridge::kBuySuperPackage);
}
void ShopRequests::sendBuyBestPackageMessageC2J() {
    bridge::callJava(bridge::kBuyBestPackage);
}
void ShopRequests::sendBuyExtraDiamondMessageC2J() {
    bridge::callJava(bridge::kBuyExtraDiamond);
}
void ShopRequests::sendBuyExtraSupportMessageC2J() {
    bridge::callJava(bridge::kBuyExtraSupport);
}
void ShopRequests::sendBuyExtraShieldMessageC2J() {
    bridge::callJava(bridge::kBuyExtraShield);
}
