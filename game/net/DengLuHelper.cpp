#include "game/net/DengLuHelper.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/JsonRead.h"
#include "game/data/FormEncoding.h"
#include "game/data/GlobalParameter.h"
#include "game/net/AccountServerSettings.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scheduler/Scheduler.h"

namespace {

constexpr int kRegistered = 1001;
constexpr int kLoggedIn = 1002;
// The request itself was refused: a name the server does not take (spaces at either end,
// invisible characters, too long) or a malformed form.
constexpr int kBadRequest = 1003;
constexpr int kAccountExists = 1004;
constexpr int kWrongCredentials = 1005;
// Sent with HTTP 503 when the server's database did not answer; nothing was decided.
constexpr int kServiceBusy = 1007;

bool isLoginOrRegistration(const std::string& tag) {
    return tag == DengLuHelper::kTagDengLu || tag == DengLuHelper::kTagZhuCe;
}

// The "code" member of a generic reply, or -1.
int replyCode(const std::string& text) {
    rapidjson::Document doc;
    if (ax::JsonRead::parse(doc, text) && doc.IsObject() && ax::JsonRead::has(doc, "code")) {
        return ax::JsonRead::intOf(doc, "code", -1);
    }
    return -1;
}

}  // namespace

DengLuHelper* DengLuHelper::getInstance() {
    // Allocated once and never deleted, so the pointers captured by the uploader hook and the
    // response callbacks stay valid until the program ends.
    static DengLuHelper* const instance = new DengLuHelper();
    return instance;
}

DengLuHelper* DengLuHelper::install(GlobalParameter& global) {
    DengLuHelper* client = getInstance();
    client->global_ = &global;
    if (!global.hasPlayerDataUploader()) {
        client->forgetUploads();
    }
    // The hook must not come back through install: it would replace itself while running.
    global.setPlayerDataUploader([client](const std::string& form) { client->sendUserData(form); });
    return client;
}

void DengLuHelper::uninstall(GlobalParameter& global) {
    DengLuHelper* client = getInstance();
    if (client->global_ == &global) {
        client->global_ = nullptr;
    }
}

void DengLuHelper::sendDengLu(const std::string& body) {
    send(kTagDengLu, "login", body);
}

void DengLuHelper::sendZhuCe(const std::string& body) {
    send(kTagZhuCe, "register", body);
}

void DengLuHelper::sendUserData(const std::string& body) {
    if (uploadInFlight_) {
        // Only the newest record matters; an older one waiting is dropped.
        waitingUpload_ = body;
        uploadWaiting_ = true;
        return;
    }
    uploadInFlight_ = true;
    inFlightUpload_ = body;
    send(kTagSendUserData, "userinfo", body);
}

void DengLuHelper::uploadFinished() {
    uploadInFlight_ = false;
    inFlightUpload_.clear();
    if (uploadWaiting_) {
        uploadWaiting_ = false;
        sendUserData(std::exchange(waitingUpload_, std::string()));
    }
}

bool DengLuHelper::isRetryable(long status) {
    // 0: no answer at all (no route, refused, timed out, TLS failure).
    return status == 0 || status == 429 || status == 502 || status == 503 || status == 504;
}

void DengLuHelper::scheduleRetry(const char* what) {
    if (std::string(what) == kTagSendUserData) {
        retryUpload_ = true;
    } else {
        retryUserData_ = true;
    }
    ax::Scheduler* scheduler = ax::Director::getInstance()->getScheduler();
    if (scheduler->isScheduled("accountRetry", this)) {
        return;
    }
    retryDelay_ = retryDelay_ <= 0 ? 1 : std::min(retryDelay_ * 2, 60.0f);
    scheduler->schedule(
        [this](float) {
            if (std::exchange(retryUserData_, false)) {
                requestUserData();
            }
            if (std::exchange(retryUpload_, false) && global_) {
                // The newest record, built afresh: whatever was booked since goes with it.
                global_->resendDirtyPlayerData();
            }
        },
        this, 0, 0, retryDelay_, false, "accountRetry");
}

void DengLuHelper::forgetUploads() {
    waitingUpload_.clear();
    inFlightUpload_.clear();
    uploadWaiting_ = false;
    uploadInFlight_ = false;
    retryDelay_ = 0;
    retryUpload_ = false;
    retryUserData_ = false;
    ax::Director::getInstance()->getScheduler()->unschedule("accountRetry", this);
}

void DengLuHelper::requestUserData() {
    GlobalParameter* gp = global_;
    if (!gp || !gp->getIsDengLuChengGong() || gp->getPlayerID().empty()) {
        return;
    }
    send(kTagGetUserData, "getuserdata", "id=" + FormEncoding::encode(gp->getPlayerID()));
}

void DengLuHelper::requestZhanDouLiPaiHangBang() {
    send(kTagZhanDouLiBoard, "selectuserbyfight", std::string());
}

void DengLuHelper::requestJiFenPaiHangBang() {
    send(kTagJiFenBoard, "selectuserbyjifen", std::string());
}

void DengLuHelper::requestMyZhanDouLiPaiHang() {
    GlobalParameter* gp = global_;
    if (!gp || !gp->getIsDengLuChengGong() || gp->getServerUserID() < 0) {
        return;
    }
    send(kTagMyZhanDouLi, "getuserfightorder", "userid=" + std::to_string(gp->getServerUserID()));
}

void DengLuHelper::requestMyJiFenPaiHang() {
    GlobalParameter* gp = global_;
    if (!gp || !gp->getIsDengLuChengGong() || gp->getServerUserID() < 0) {
        return;
    }
    send(kTagMyJiFen, "getuserjifenorder", "userid=" + std::to_string(gp->getServerUserID()));
}

// The two rank requests share the same conditions and skip themselves when these are not met, so a
// call sends either two requests or four.
void DengLuHelper::requestAllPaiHang() {
    requestJiFenPaiHangBang();
    requestZhanDouLiPaiHangBang();
    requestMyJiFenPaiHang();
    requestMyZhanDouLiPaiHang();
}

void DengLuHelper::send(const char* tag, const char* endpoint, const std::string& body) {
    AccountServerSettings& settings = serverSettings_;
    const std::string& base = settings.getBaseAddress();
    if (base.empty()) {
        failWithoutServer(tag);
        return;
    }
    auto* request = new ax::network::HttpRequest();
    request->setRequestType(ax::network::HttpRequest::Type::POST);
    request->setUrl(base + kPathPrefix + endpoint);
    request->setTag(tag);
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback(
        [this](ax::network::HttpClient* client, ax::network::HttpResponse* response) {
            requestCallback(client, response);
        });
    ax::network::HttpClient* client = ax::network::HttpClient::getInstance();
    client->setTimeoutForConnect(settings.getConnectTimeout());
    client->setTimeoutForRead(settings.getReadTimeout());
    client->setSSLVerification(settings.getCaFile());
    client->send(request);
    request->release();
}

void DengLuHelper::failWithoutServer(const std::string& tag) {
    // Without an address the request cannot leave the device; it completes as a transport
    // failure on a later frame, as an unreachable server would, so callers see one behaviour.
    auto* request = new ax::network::HttpRequest();
    request->setTag(tag);
    // The response carries the request, and with it the tag, to requestCallback(), so it is built
    // before this method gives up its own reference.
    auto* response = new ax::network::HttpResponse(request);
    request->release();
    response->setErrorBuffer("no account server configured");
    // Ending in requestCallback() also keeps the upload queue moving: an upload without a server
    // still reaches uploadFinished(), which releases the next form.
    ax::Director::getInstance()->getScheduler()->performFunctionInMainThread([this, response] {
        requestCallback(nullptr, response);
        response->release();
    });
}

void DengLuHelper::requestCallback(ax::network::HttpClient*, ax::network::HttpResponse* response) {
    if (!response) {
        return;
    }
    ax::network::HttpRequest* request = response->getHttpRequest();
    std::string tag = request ? request->getTag() : std::string();
    bool interactive = isLoginOrRegistration(tag);
    if (interactive) {
        // The start screen drops its waiting overlay on this, whatever follows.
        dispatch("httpResponseEnd");
    }
    bool retry = !response->isSucceed() && isRetryable(response->getResponseCode());
    if (response->isSucceed()) {
        if (tag == kTagSendUserData) {
            acknowledgeUpload(response->getResponseDataString());
        }
        parseResult(tag, response->getResponseDataString());
    } else if (interactive) {
        int code = replyCode(response->getResponseDataString());
        if (response->getResponseCode() == 400 && code == kBadRequest) {
            // The server answered and refused what was typed: that is no connection fault.
            responseResult(tag, code);
        } else {
            // A busy server answered: the player's name and password were not judged at all.
            bool busy = response->getResponseCode() == 503 && code == kServiceBusy;
            dispatch(busy ? kEventServerBusy : "httpConnectError");
        }
    }
    if (tag == kTagSendUserData) {
        bool waiting = uploadWaiting_;
        uploadFinished();
        // A newer record already on its way carries this one's changes too.
        if (retry && !waiting) {
            scheduleRetry(kTagSendUserData);
        }
    } else if (tag == kTagGetUserData && retry) {
        scheduleRetry(kTagGetUserData);
    }
}

void DengLuHelper::acknowledgeUpload(const std::string& reply) {
    if (replyCode(reply) == kRegistered) {
        retryDelay_ = 0;
        if (global_) {
            global_->acknowledgePlayerData(inFlightUpload_);
        }
    }
}

void DengLuHelper::parseResult(const std::string& tag, const std::string& text) {
    bool stateReply = tag == kTagGetUserData || tag == kTagJiFenBoard ||
                      tag == kTagZhanDouLiBoard || tag == kTagMyJiFen || tag == kTagMyZhanDouLi;
    if (!stateReply) {
        responseResult(tag, replyCode(text));
        return;
    }
    GlobalParameter* gp = global_;
    if (!gp) {
        return;
    }
    if (tag == kTagGetUserData) {
        gp->parsePlayerJsonString(text);
        requestAllPaiHang();
    } else if (tag == kTagJiFenBoard) {
        gp->parseJiFenPaiMingString(text);
    } else if (tag == kTagZhanDouLiBoard) {
        gp->parseZhanDouLiPaiMingString(text);
    } else if (tag == kTagMyJiFen) {
        gp->parseMyJiFenPaiMing(text);
    } else {
        gp->parseMyZhanDouPaiMing(text);
    }
}

void DengLuHelper::responseResult(const std::string& tag, int code) {
    GlobalParameter* gp = global_;
    if (gp && code == kRegistered && tag == kTagZhuCe) {
        gp->setIsDengLuChengGong(true);
        // A new account has no record to merge.
        gp->setAwaitingPlayerRecord(false);
        gp->resetNewPlayerData();
        sendUserData(gp->getPlayerDataJsonString());
        gp->savePlayerLogin(true);
        gp->savePlayerLoginID(gp->getPlayerID());
        gp->savePlayerLoginPassword(gp->getPlayerMiMa());
        dispatch("zhuCeChengGong");
    } else if (gp && code == kLoggedIn && tag == kTagDengLu) {
        gp->setIsDengLuChengGong(true);
        // Nothing goes up before the server's record has been merged into the local one.
        gp->setAwaitingPlayerRecord(true);
        gp->savePlayerLogin(true);
        gp->savePlayerLoginID(gp->getPlayerID());
        gp->savePlayerLoginPassword(gp->getPlayerMiMa());
        requestUserData();
        dispatch("dengLuChengGong");
    } else if (code == kAccountExists) {
        dispatch("yongHuYiCunZai");
    } else if (code == kWrongCredentials) {
        dispatch("dengLuShiBai");
    } else if (code == kBadRequest) {
        // Without an answer the player would be left at the panel with no word of what failed.
        dispatch(tag == kTagZhuCe ? kEventNameRefused : "dengLuShiBai");
    }
}

void DengLuHelper::dispatch(const char* event) {
    ax::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}
