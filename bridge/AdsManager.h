// Requests to the Android shell: interstitial and rewarded-video ads, and store purchases.
// Each call writes its fixed log line and then calls the Java method of the same purpose;
// nothing waits for an answer (purchases and videos answer through bridge/Rewards.h). Each
// returns false when the host has no Java shell to take it (the desktop): a button that asked
// for a purchase or a video then says so, since no answer will ever come.
#pragma once

class AdsManager {
public:
    AdsManager() = delete;
    static bool showFullAdmob();
    static bool showAdBuddiz();
    static bool showAdBuddizVideo();
};

// The shop's purchase requests (the shop's buttons call them).
class ShopRequests {
public:
    ShopRequests() = delete;
    static bool sendBuySuperPackageMessageC2J();
    static bool sendBuyBestPackageMessageC2J();
    static bool sendBuyExtraDiamondMessageC2J();
    static bool sendBuyExtraSupportMessageC2J();
    static bool sendBuyExtraShieldMessageC2J();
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

// A short buzz of the phone (the shell's vibrator; the length is the shell's).
constexpr JavaCall kVibrate{"vibrate", "vibrate"};

// Logs the call's line, then calls its Java method through JavaBridge::get(); false when the
// call had nowhere to go (JavaBridge::callStaticVoidMethod).
bool callJava(const JavaCall& call);

// What a screen shows when a purchase or a video had nowhere to go.
constexpr const char* kPurchasesNeedShell = "Purchases are available in the Android app";
constexpr const char* kVideosNeedShell = "Videos are available in the Android app";

} // namespace bridge
