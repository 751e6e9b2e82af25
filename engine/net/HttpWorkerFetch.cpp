// The browser's transport: every transfer is one fetch() of the page, answered on the main
// thread when its body has arrived. The browser makes the connection, checks the certificate
// against its own trust and applies the page's cross-origin rules.
#include <emscripten.h>

#include <map>
#include <set>
#include <string>

#include "net/HttpWorker.h"

namespace ax::network {

// Transfers wait in active under their handle until arcshot_fetch_done() collects them. The script
// knows a transfer only by the worker's address and this number.
struct HttpWorker::Impl {
    Completion completion;
    std::map<int, std::unique_ptr<HttpTransfer>> active;
    int nextHandle = 1;
};

namespace {

// Workers alive now: a fetch that ends after its worker is gone finds it missing here.
std::set<HttpWorker::Impl*>& live() {
    // Created on first use, so it exists before the first worker registers itself.
    static std::set<HttpWorker::Impl*> workers;
    return workers;
}

// clang-format off
EM_JS(void, arcshot_fetch_start, (void* worker, int handle, int post, const char* url,
                                  const char* headers, const char* body, int bodyLength,
                                  int headerTimeoutMs, int readTimeoutMs), {
    const fetches = Module.arcshotFetches || (Module.arcshotFetches = new Map());
    const key = worker + ":" + handle;
    const abort = new AbortController();
    fetches.set(key, {worker: worker, abort: abort});
    const init = {method: post ? "POST" : "GET", headers: {}, signal: abort.signal,
                  credentials: "omit", cache: "no-store"};
    for (const line of UTF8ToString(headers).split("\\n")) {
        // Splits at the first colon only: "X-Time: 10:30" gives the name X-Time and the value
        // 10:30. Lines without a colon, or starting with one, are skipped.
        const colon = line.indexOf(":");
        if (colon > 0) {
            init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
        }
    }
    if (post) {
        // slice() copies the bytes out of the wasm heap, so the request does not depend on that
        // memory afterwards.
        init.body = HEAPU8.slice(body, body + bodyLength);
    }
    let timer = 0;
    const arm = (ms, what) => {
        clearTimeout(timer);
        if (ms > 0) {
            // The text given to abort() becomes the signal's reason, which the catch handler below
            // reports as the error. Each call to arm() replaces the previous timer, and 0 sets
            // none.
            timer = setTimeout(() => abort.abort(what), ms);
        }
    };
    const done = (status, head, bytes, error) => {
        clearTimeout(timer);
        if (!fetches.delete(key)) {
            // The entry is gone when the worker cancelled its fetches, and then nothing may be
            // reported to it.
            return;
        }
        const headLen = lengthBytesUTF8(head) + 1, errLen = lengthBytesUTF8(error) + 1;
        const headPtr = _malloc(headLen), errPtr = _malloc(errLen);
        const bodyPtr = _malloc(Math.max(1, bytes.length));
        stringToUTF8(head, headPtr, headLen);
        stringToUTF8(error, errPtr, errLen);
        HEAPU8.set(bytes, bodyPtr);
        _arcshot_fetch_done(worker, handle, status, headPtr, bodyPtr, bytes.length, errPtr);
        _free(headPtr);
        _free(errPtr);
        _free(bodyPtr);
    };
    arm(headerTimeoutMs, "connection timed out");
    fetch(UTF8ToString(url), init)
        .then((response) => {
            arm(readTimeoutMs, "read timed out");
            let head = "HTTP/1.1 " + response.status + " " + response.statusText + "\\r\\n";
            response.headers.forEach((value, name) => { head += name + ": " + value + "\\r\\n"; });
            return response.arrayBuffer().then(
                (buffer) => done(response.status, head, new Uint8Array(buffer), ""));
        })
        .catch((e) => {
            const why = String(abort.signal.reason || (e && e.message) || e);
            console.warn("arcshot: " + (post ? "POST " : "GET ") + UTF8ToString(url) + ": " + why);
            done(0, "", new Uint8Array(0), why);
        });
});

EM_JS(void, arcshot_fetch_cancel_all, (void* worker), {
    const fetches = Module.arcshotFetches;
    if (!fetches) {
        // The map is created by the first fetch, so there may be nothing to cancel.
        return;
    }
    const mine = [];
    fetches.forEach((f, key) => {
        if (f.worker === worker) {
            // Keys are gathered first and the entries removed in a second pass. Fetches of other
            // workers are left running.
            mine.push(key);
        }
    });
    for (const key of mine) {
        const f = fetches.get(key);
        // Removed before the abort, so that done() finds no entry when the aborted fetch is
        // rejected and stays silent.
        fetches.delete(key);
        f.abort.abort("cancelled");
    }
});
// clang-format on

}  // namespace

// Called from the script when a fetch ends. The script frees head, body and error as soon as this
// returns, so their contents are copied into the transfer.
extern "C" EMSCRIPTEN_KEEPALIVE void arcshot_fetch_done(HttpWorker::Impl* worker, int handle,
                                                        int status, const char* head,
                                                        const char* body, int bodyLength,
                                                        const char* error) {
    // Compares the address only; the worker is not dereferenced until it is known to be
    // registered.
    if (!live().count(worker)) {
        return;
    }
    auto found = worker->active.find(handle);
    if (found == worker->active.end()) {
        return;
    }
    // Out of the map before the completion runs, so a completion that adds another transfer does
    // not disturb this entry.
    std::unique_ptr<HttpTransfer> t = std::move(found->second);
    worker->active.erase(found);
    t->responseCode = status;
    t->responseHeader.assign(head, head + std::char_traits<char>::length(head));
    t->responseBody.assign(body, body + bodyLength);
    // The script passes 0 when the fetch was rejected or timed out, with the reason as text.
    if (status == 0) {
        t->succeed = false;
        t->error = *error ? error : "the request did not reach the server";
    } else if (status < 200 || status > 299) {
        // The body stays in the transfer, so a 404 fails but its page can still be read.
        t->succeed = false;
        t->error = "HTTP status " + std::to_string(status);
    } else {
        t->succeed = true;
    }
    worker->completion(std::move(t));
}

HttpWorker::HttpWorker(Completion completion) : impl_(std::make_unique<Impl>()) {
    impl_->completion = std::move(completion);
    live().insert(impl_.get());
}

HttpWorker::~HttpWorker() {
    // Unregistered before the fetches are aborted, so no late answer is accepted. Transfers left
    // in active are destroyed with Impl, without a completion.
    live().erase(impl_.get());
    arcshot_fetch_cancel_all(impl_.get());
}

void HttpWorker::add(std::unique_ptr<HttpTransfer> transfer) {
    HttpTransfer& t = *transfer;
    std::string headers;
    for (const std::string& line : t.headers) {
        // One header per line, the form the script splits again.
        headers += line + "\n";
    }
    int handle = impl_->nextHandle++;
    // fetch() does not tell when the connection is made, so the wait for the response headers gets
    // both limits together: 30 and 60 seconds give 90000 ms. The read limit then runs from the
    // headers to the complete body.
    long headerTimeout = t.connectTimeout + t.readTimeout;
    arcshot_fetch_start(impl_.get(), handle, t.post ? 1 : 0, t.url.c_str(), headers.c_str(),
                        t.body.data(), int(t.body.size()), int(headerTimeout * 1000),
                        int(t.readTimeout * 1000));
    // Storing after the start is early enough: promise handlers run only once this code has
    // returned to the browser, so the answer cannot arrive before the entry exists.
    impl_->active[handle] = std::move(transfer);
}

}  // namespace ax::network
