/*
 * Pairs each request with a plain-value transfer under a numeric id, so the worker thread never
 * handles the request itself. send copies the request and the current settings into the transfer
 * and hands it over. The finished transfer comes back through the scheduler to deliver, which
 * finds the request by id and runs its callback with a response.
 */
#include "net/HttpClient.h"

#include "net/HttpTransfer.h"
#include "net/HttpWorker.h"
#include "scene/Director.h"
#include "scheduler/Scheduler.h"

namespace ax::network {

namespace {

HttpClient* instance = nullptr;

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance) {
        instance = new HttpClient();
    }
    return instance;
}

// A later getInstance() builds a new client with default settings.
void HttpClient::destroyInstance() {
    delete instance;
    instance = nullptr;
}

HttpClient::HttpClient() : self_(std::make_shared<HttpClient*>(this)) {}

HttpClient::~HttpClient() {
    self_.reset();
    worker_.reset();  // cancels and joins: nothing runs on the worker after this
    for (auto& entry : pending_) {
        entry.second->release();
    }
    pending_.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        return;
    }
    if (!worker_) {
        std::weak_ptr<HttpClient*> self = self_;
        worker_ = std::make_unique<HttpWorker>([self](std::unique_ptr<HttpTransfer> done) {
            // This runs on the worker thread, so it uses only the transfer and the weak handle,
            // not the client.
            Scheduler* scheduler = done->scheduler;
            // std::function needs a copyable closure, which capturing a unique_ptr would prevent.
            std::shared_ptr<HttpTransfer> transfer = std::move(done);
            scheduler->performFunctionInMainThread([self, transfer] {
                if (std::shared_ptr<HttpClient*> client = self.lock()) {
                    (*client)->deliver(*transfer);
                }
            });
        });
    }
    auto transfer = std::make_unique<HttpTransfer>();
    transfer->id = nextId_++;
    transfer->post = request->getRequestType() == HttpRequest::Type::POST;
    transfer->url = request->getUrl();
    transfer->body = request->getRequestData();
    transfer->headers = request->getHeaders();
    transfer->connectTimeout = connectTimeout_;
    transfer->readTimeout = readTimeout_;
    transfer->caFile = caFile_;
    transfer->scheduler = Director::getInstance()->getScheduler();
    request->retain();
    // Sending one request twice gives two ids, two references and two answers.
    pending_[transfer->id] = request;
    worker_->add(std::move(transfer));
}

void HttpClient::deliver(HttpTransfer& transfer) {
    auto found = pending_.find(transfer.id);
    if (found == pending_.end()) {
        return;
    }
    HttpRequest* request = found->second;
    pending_.erase(found);
    // The response retains the request before the map's reference is released, so the count cannot
    // reach zero in between.
    auto* response = new HttpResponse(request);
    request->release();  // the response holds it now
    response->setSucceed(transfer.succeed);
    response->setResponseCode(transfer.responseCode);
    response->setResponseData(std::move(transfer.responseBody));
    response->setResponseHeader(std::move(transfer.responseHeader));
    response->setErrorBuffer(transfer.error);
    // Copied: the callback may destroy this client, or replace the request's callback.
    HttpResponseCallback callback = request->getResponseCallback();
    if (callback) {
        callback(this, response);
    }
    // A callback that wants to keep the response must retain it.
    response->release();
}

}  // namespace ax::network
