// Requests to the Android shell: interstitial and rewarded-video ads, and store purchases.
// Each call writes its fixed log line and then calls the Java method of the same purpose;
// nothing waits for an answer (purchases and videos answer through bridge/Rewards.h).
#pragma once

class AdsManager {
public:
    AdsManager() = delete;
    static void showFullAdmob();
    static void showAdBuddiz();
    static void showAdBuddizVideo();
};

// The shop's purchase requests (the shop's buttons call them).
class ShopRequests {
public:
    ShopRequests() = delete;
    static void sendBuySuperPackageMessageC2J();
    static void sendBuyBestPackageMessageC2J();
    static void sendBuyExtraDiamondMessageC2J();
    static void sendBuyExtraSupportMessageC2J();
    static void sendBuyExtraShieldMessageC2J();
};

namespace bridge {

// One call: the Java method and the line logged before it.
struct JavaCall {
    const char* method;
    const char* logLine;
};

constexpr JavaCall kShowFullAdmob{"showFullAdmob", "show FullScreenAdmob"};
constexpr JavaCall kShowAdBuddiz{"showAdBuddiz", "show AdBuddiz"};
constexpr JavaCall kShowAdBuddizVideo{"showAdBuddizVideo", "show AdBuddiz Video"};
constexpr JavaCall kBuySuperPackage{"onRecieveBuySuperPackageMessage", "show Buy SuperPackage"};
constexpr JavaCall kBuyBestPackage{"onRecieveBuyBestPackageMessage", "show Buy BestPackage"};
constexpr JavaCall kBuyExtraDiamond{"onRecieveBuyExtraDiamondMessage", "show Buy Extra Diamond"};
constexpr JavaCall kBuyExtraSupport{"onRecieveBuyExtraSupportMessage", "show Buy Extra Support"};
constexpr JavaCall kBuyExtraShield{"onRecieveBuyExtraShieldMessage", "show Buy Extra Shield"};

// Logs the call's line, then calls its Java method through JavaBridge::get().
void callJava(const JavaCall& call);

} // namespace bridge
