/*
 * Posts JSON over HTTP through libcurl, which is opened at run time instead of being linked, so a
 * machine without it gets a failed result and the program still runs. The first Post fills a table
 * of function pointers that later posts share, while each request has a handle and header list of
 * its own. Post blocks its caller until the transfer ends, times out or is cancelled. With
 * SPLAT_HTTP_UPLOAD off, the same method fails at once.
 */
#include "sdk/analytics/HttpPoster.h"

#if SPLAT_HTTP_UPLOAD
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

namespace sdk::analytics {

namespace {
// Reporting every byte as taken keeps the transfer going; a smaller count would make libcurl abort
// it. Without this callback the response would be written to standard output.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}
// A non-zero return makes libcurl abort the transfer, so setting the flag from another thread ends
// a running post early.
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

// The few libcurl functions the poster calls, found in the library when it is first needed.
struct Curl {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    std::string missing;  // why the library cannot be used; empty when it can
};

// F is deduced from the field passed in, so the symbol is cast to that field's signature. The
// compiler cannot check it against the library: the fields of Curl must match libcurl's own
// declarations.
template <class F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// The chain of Find calls stops at the first absent symbol and leaves the later pointers null, so
// nothing in the result may be called until `missing` is known to be empty.
Curl OpenCurl() {
    Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror can return null, and appending a null pointer to a string is undefined, hence
        // the fallback text.
        const char* why = dlerror();
        c.missing = std::string("libcurl cannot be opened: ") + (why ? why : "not found");
        return c;
    }
    const bool all = Find(library, "curl_global_init", c.globalInit) &&
                     Find(library, "curl_easy_init", c.easyInit) &&
                     Find(library, "curl_easy_setopt", c.easySetopt) &&
                     Find(library, "curl_easy_perform", c.easyPerform) &&
                     Find(library, "curl_easy_getinfo", c.easyGetinfo) &&
                     Find(library, "curl_easy_strerror", c.easyStrerror) &&
                     Find(library, "curl_easy_cleanup", c.easyCleanup) &&
                     Find(library, "curl_slist_append", c.slistAppend) &&
                     Find(library, "curl_slist_free_all", c.slistFreeAll);
    if (!all) {
        c.missing = "libcurl lacks a function the poster needs";
        return c;
    }
    // Global set-up is not thread-safe: done once, here, under the opening's once-flag.
    if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) c.missing = "libcurl could not be set up";
    return c;  // the library stays open for the rest of the run
}

// Threads that arrive during the first call wait for it to finish. A failed opening is kept as
// well, so it is not tried again in this run.
const Curl& Library() {
    static std::once_flag once;
    static Curl curl;
    std::call_once(once, [] { curl = OpenCurl(); });
    return curl;
}
}  // namespace

CurlHttpPoster::CurlHttpPoster() = default;

HttpResult CurlHttpPoster::Post(const std::string& url, const std::string& jsonBody, float timeoutSeconds,
                                const std::atomic<bool>& cancel) {
    const Curl& lib = Library();
    if (!lib.missing.empty()) return {0, lib.missing};
    HttpResult result;
    CURL* curl = lib.easyInit();
    if (!curl) return {0, "no HTTP client"};
    curl_slist* headers = lib.slistAppend(nullptr, "Content-Type: application/json");
    headers = lib.slistAppend(headers, "Expect:");  // no 100-continue round trip before the body
    // 2.5 seconds become 2500 ms. A value below one millisecond is cut to 0, which libcurl reads
    // as no limit on the transfer.
    long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0f);
    lib.easySetopt(curl, CURLOPT_URL, url.c_str());
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; its 3xx code comes back as the status.
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // required on threads other than the main one
    lib.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer, so the body must outlive the transfer, as the caller's
    // string does here. The explicit size below spares it from measuring the text up to the first
    // zero byte.
    lib.easySetopt(curl, CURLOPT_POSTFIELDS, jsonBody.c_str());
    lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    // Progress calls are off by default; without this line `cancel` would have no effect on a
    // running transfer.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    // The cast only satisfies the untyped option; Progress turns the pointer back into a const one
    // and just reads it.
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    CURLcode code = lib.easyPerform(curl);
    // CURLE_OK means that an answer came, not that it was a good one: an HTTP 500 also lands here
    // and is told by its status. The error text is for transfers that failed or were cancelled.
    if (code == CURLE_OK)
        lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    else
        result.error = lib.easyStrerror(code);
    // The list is freed only after the transfer, because the handle refers to it without copying
    // it.
    lib.slistFreeAll(headers);
    lib.easyCleanup(curl);
    return result;
}

}  // namespace sdk::analytics
#else
namespace sdk::analytics {

// A build without an HTTP client (the browser): every post fails, so nothing is ever marked sent.
CurlHttpPoster::CurlHttpPoster() = default;

// Status 0 tells the caller that no HTTP answer was received, just as when libcurl cannot be
// opened.
HttpResult CurlHttpPoster::Post(const std::string&, const std::string&, float, const std::atomic<bool>&) {
    return {0, "no HTTP client in this build"};
}

}  // namespace sdk::analytics
#endif
