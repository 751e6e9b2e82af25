/*
 * Runs HTTP transfers side by side on one background thread around a libcurl multi handle. add()
 * puts a transfer in a queue and wakes the thread; run() turns queued transfers into curl handles
 * with start(), drives them, and gives each ended one to finish(), which fills in the outcome and
 * passes it to the completion. The queue and the stop flag are shared under the mutex, while the
 * active list belongs to the worker thread. Destruction sets the flag, wakes the thread and joins
 * it before the multi handle goes.
 */
#include "net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace ax::network {

struct HttpWorker::Impl {
    struct Active;

    explicit Impl(Completion completion);
    ~Impl();
    void add(std::unique_ptr<HttpTransfer> transfer);
    void run();
    void start(std::unique_ptr<HttpTransfer> transfer);
    void finish(void* easy, int result);
    void cancelAll();

    // Called on the worker thread with mutex_ not held, so a completion may call add().
    Completion completion_;
    void* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<HttpTransfer>> queue_;
    bool stopping_ = false;
    // Worker thread only.
    std::vector<std::unique_ptr<Active>> active_;
    std::thread thread_;
};

// One transfer in flight with its curl resources. It stays at one heap address because curl keeps
// pointers into it (error buffer, body, response vectors) while the handle is in use.
struct HttpWorker::Impl::Active {
    std::unique_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    ~Active() {
        // The handle goes before the header list it refers to. It must already be out of the multi
        // handle, which finish() and cancelAll() see to.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

size_t appendTo(char* data, size_t size, size_t count, void* target) {
    auto* out = static_cast<std::vector<char>*>(target);
    out->insert(out->end(), data, data + size * count);
    // Any other count would make curl abort the transfer.
    return size * count;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpWorker::HttpWorker(Completion completion)
    : impl_(std::make_unique<Impl>(std::move(completion))) {}

HttpWorker::~HttpWorker() = default;

void HttpWorker::add(std::unique_ptr<HttpTransfer> transfer) {
    impl_->add(std::move(transfer));
}

HttpWorker::Impl::Impl(Completion completion) : completion_(std::move(completion)) {
    globalInit();
    multi_ = curl_multi_init();
    // Started last, since run() uses multi_ and the queue at once.
    thread_ = std::thread([this] { run(); });
}

HttpWorker::Impl::~Impl() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Cuts short a poll that could otherwise hold up the join for as long as a second.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Impl::add(std::unique_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(transfer));
    }
    // A wakeup sent while the thread is not polling still ends its next poll at once, so new work
    // is not left waiting.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Impl::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::vector<std::unique_ptr<HttpTransfer>> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                break;
            }
            // Taking the whole queue in one swap keeps the lock short; the handles are set up
            // without it.
            incoming.swap(queue_);
        }
        for (auto& transfer : incoming) {
            start(std::move(transfer));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                // Removing the handle invalidates the message, so finish() gets its two fields by
                // value.
                finish(message->easy_handle, message->data.result);
            }
        }
        // Wakes early for new work, shutdown, socket activity or curl's own timers.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    cancelAll();
}

void HttpWorker::Impl::start(std::unique_ptr<HttpTransfer> transfer) {
    auto active = std::make_unique<Active>();
    active->transfer = std::move(transfer);
    HttpTransfer& t = *active->transfer;
    CURL* easy = curl_easy_init();
    active->easy = easy;
    for (const std::string& line : t.headers) {
        // curl copies the line, but the list itself must live as long as the handle.
        active->headers = curl_slist_append(active->headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before large bodies.
    active->headers = curl_slist_append(active->headers, "Expect:");

    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for time-outs, which does not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t.responseBody);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendTo);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t.responseHeader);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, t.caFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, t.connectTimeout);
    // "Read time-out": the transfer fails once no byte has moved for that many seconds, however
    // long the whole exchange takes.
    if (t.readTimeout > 0) {
        // With a read time-out of 60, the transfer fails after 60 seconds below 1 byte per second.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, t.readTimeout);
    }
    if (t.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl does not copy the body, so it stays in the transfer. The explicit size lets it
        // contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, active.get());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    active_.push_back(std::move(active));
}

void HttpWorker::Impl::finish(void* easy, int result) {
    auto found = std::find_if(active_.begin(), active_.end(),
                              [easy](const auto& a) { return a->easy == easy; });
    if (found == active_.end()) {
        return;
    }
    // Taken out of the list first; the curl handle is then cleaned up when this function returns,
    // after the completion.
    std::unique_ptr<Active> active = std::move(*found);
    active_.erase(found);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), active->easy);

    HttpTransfer& t = *active->transfer;
    long code = 0;
    curl_easy_getinfo(active->easy, CURLINFO_RESPONSE_CODE, &code);
    t.responseCode = code;
    // Checked before the status: an answer cut off halfway may carry 200 and still counts as
    // failed.
    if (result != CURLE_OK) {
        t.succeed = false;
        // The buffer holds curl's detailed message when there is one; otherwise the general text
        // for the code is used.
        t.error = active->error[0] ? active->error : curl_easy_strerror(CURLcode(result));
    } else if (code < 200 || code > 299) {
        t.succeed = false;
        t.error = "HTTP status " + std::to_string(code);
    } else {
        t.succeed = true;
    }
    completion_(std::move(active->transfer));
}

void HttpWorker::Impl::cancelAll() {
    for (auto& active : active_) {
        // Each handle leaves the multi handle before clear() destroys it. No completion runs for
        // these transfers or for those still queued.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), active->easy);
    }
    active_.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

}  // namespace ax::network
