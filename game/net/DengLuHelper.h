#pragma once

#include <string>
#include "game/net/AccountServerSettings.h"

class GlobalParameter;

namespace ax::network {
class HttpClient;
class HttpResponse;
}  // namespace ax::network

// The game's only network client: registration, login, the player data upload and download, the
// two top-ten leaderboards and the player's own ranks. Every request is a POST of a form; replies
// are JSON. Requests are fire-and-forget: a reply is handled later on the main thread, where it
// updates the global state and announces itself with a custom event (no payload):
// "httpResponseEnd", "httpConnectError" and "httpServerBusy" (login and registration only),
// "zhuCeChengGong", "dengLuChengGong", "yongHuYiCunZai", "dengLuShiBai".
//
// The player data upload is a queue of one: the newest form waits behind the one in flight and
// replaces any older one waiting. An upload (or the record download after a login) that meets a
// transport error, 429 or 503 is tried again after a growing pause (1 s doubling to 60 s) with the
// newest record, until the service acknowledges it; the record stays marked dirty in the store
// meanwhile, so the next start sends it too. Other requests are sent once. The server's address,
// CA and time-outs come from the settings it owns. Nothing is ever logged: forms carry passwords.
class DengLuHelper {
public:
    static DengLuHelper* getInstance();
    // Makes this client the uploader of `global`, and `global` the state its requests read and
    // its replies update, so that gold changes, purchases and strengthening reach the server
    // while logged in. The application calls it once at start-up (and a test again for every new
    // global state). Until then the client sends only what needs no state (the forms it is
    // given, the two boards) and drops the replies. The first install on a global state starts
    // afresh: no upload of an earlier state waits, and none is due again.
    static DengLuHelper* install(GlobalParameter& global);
    // The state `global` ends before the process does (a run of a test): a client installed on
    // it lets go of it, and reads and updates no state until the next install.
    static void uninstall(GlobalParameter& global);

    // Bodies built by the caller (AccountForms).
    void sendDengLu(const std::string& body);
    void sendZhuCe(const std::string& body);
    // The player data form; callers send it only while logged in. Forms go out one at a time:
    // two in flight at once could reach the server in either order, and an older form landing
    // last would undo a purchase on the server. Only the newest waiting form is kept.
    void sendUserData(const std::string& body);
    // Only when logged in and the account name is known.
    void requestUserData();
    void requestZhanDouLiPaiHangBang();
    void requestJiFenPaiHangBang();
    // Only when logged in and the server's user id is known (not below 0).
    void requestMyZhanDouLiPaiHang();
    void requestMyJiFenPaiHang();
    // Points board, combat-power board, own points rank, own combat-power rank, in that order.
    void requestAllPaiHang();

    // Completion of every request; `client` may be null when no server is configured.
    void requestCallback(ax::network::HttpClient* client, ax::network::HttpResponse* response);
    void parseResult(const std::string& tag, const std::string& text);
    void responseResult(const std::string& tag, int code);

    // Where requests go: the host sets its flags here at start-up; a fresh value forgets flags,
    // file contents and time-outs, and the file is read again on next use.
    AccountServerSettings& getServerSettings() { return serverSettings_; }
    // The pause before the next retry, in seconds (0 when none is due).
    float getRetryDelay() const { return retryDelay_; }

    // Request tags, as they come back with the replies.
    static constexpr const char* kTagDengLu = "dengLu";
    static constexpr const char* kTagZhuCe = "zhuce";
    static constexpr const char* kTagSendUserData = "sendUserData";
    static constexpr const char* kTagGetUserData = "getUserData";
    static constexpr const char* kTagZhanDouLiBoard = "getZhanDouLiPaiMing_1-10";
    static constexpr const char* kTagJiFenBoard = "getJiFenPaiMing_1-10";
    static constexpr const char* kTagMyZhanDouLi = "getMyZhanDouLiPaiMing";
    static constexpr const char* kTagMyJiFen = "getMyJiFenPaiMing";
    // A login or registration the server could not judge because its database did not answer.
    static constexpr const char* kEventServerBusy = "httpServerBusy";
    // A registration the server refused for the names given.
    static constexpr const char* kEventNameRefused = "zhuCeFeiFa";
    // Every path hangs below this one.
    static constexpr const char* kPathPrefix = "/public/index/Usercontroller/";

private:
    AccountServerSettings serverSettings_;
    DengLuHelper() = default;
    GlobalParameter* global_ = nullptr;
    void send(const char* tag, const char* endpoint, const std::string& body);
    void failWithoutServer(const std::string& tag);
    void uploadFinished();
    // A reply to the upload in flight: an acceptance clears the store's mark for its record.
    void acknowledgeUpload(const std::string& reply);
    // Whether a failed exchange is worth trying again: the service was not reached or was busy.
    static bool isRetryable(long status);
    void scheduleRetry(const char* what);
    void forgetUploads();
    static void dispatch(const char* event);

    std::string inFlightUpload_;
    std::string waitingUpload_;
    bool uploadInFlight_ = false;
    bool uploadWaiting_ = false;
    float retryDelay_ = 0;
    bool retryUpload_ = false;
    bool retryUserData_ = false;
};
