#include "sdk/analytics/HttpPoster.h"

#if SPLAT_HTTP_UPLOAD
#include <curl/curl.h>

#include <mutex>

namespace sdk::analytics {

namespace {
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}
}  // namespace

CurlHttpPoster::CurlHttpPoster() {
    // Global set-up is not thread-safe: done once, from the thread that makes the first client.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult CurlHttpPoster::Post(const std::string& url, const std::string& jsonBody, float timeoutSeconds,
                                const std::atomic<bool>& cancel) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) return {0, "no HTTP client"};
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip before the body
    long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0f);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // required on threads other than the main one
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, jsonBody.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    else
        result.error = curl_easy_strerror(code);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace sdk::analytics
#else
namespace sdk::analytics {

// A build without an HTTP client (the browser): every post fails, so nothing is ever marked sent.
CurlHttpPoster::CurlHttpPoster() = default;

HttpResult CurlHttpPoster::Post(const std::string&, const std::string&, float, const std::atomic<bool>&) {
    return {0, "no HTTP client in this build"};
}

}  // namespace sdk::analytics
#endif
