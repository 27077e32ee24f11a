#pragma once
#include <atomic>
#include <string>

namespace sdk::analytics {

/// What came of one request.
struct HttpResult {
    /// The HTTP status; 0 when no answer came (no connection, timeout, cancelled).
    long status = 0;
    std::string error;
    bool Accepted() const { return status >= 200 && status < 300; }
    /// The receiver refused the content itself: sending it again cannot help.
    bool Refused() const { return status >= 400 && status < 500 && status != 408 && status != 429; }
};

/// Sends one JSON body by POST. Called on the uploader's thread only.
class HttpPoster {
public:
    virtual ~HttpPoster() = default;
    /// Gives up early once `cancel` turns true.
    virtual HttpResult Post(const std::string& url, const std::string& jsonBody, float timeoutSeconds,
                            const std::atomic<bool>& cancel) = 0;
};

/// The libcurl client; only http and https, no redirects. libcurl (and the thirty libraries it brings)
/// is opened on the first post, not at program start; without it every post fails and says why.
class CurlHttpPoster : public HttpPoster {
public:
    CurlHttpPoster();
    HttpResult Post(const std::string& url, const std::string& jsonBody, float timeoutSeconds,
                    const std::atomic<bool>& cancel) override;
};

}  // namespace sdk::analytics
