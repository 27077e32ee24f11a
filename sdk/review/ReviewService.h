#pragma once
#include <functional>
#include <memory>
#include <string>

namespace sdk::review {

/// What preparing a review ends with: an error, or the token a launch needs.
struct ReviewRequest {
    bool error = false;
    std::string token;
};

/// The store's in-app review service. Both operations end later, on the main thread.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    /// Prepares a review flow.
    virtual void RequestReviewFlow(std::function<void(const ReviewRequest&)> done) = 0;
    /// Shows the store's dialog; `done` runs once it is over, whatever the player did.
    virtual void LaunchReviewFlow(const std::string& token, std::function<void()> done) = 0;

    static ReviewService& Instance();
    static void SetInstance(std::shared_ptr<ReviewService> service);
};

}  // namespace sdk::review
