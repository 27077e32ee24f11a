#pragma once
#include <string>

#include "game/ui/screens/ClickTarget.h"

/// Base of the buttons that open one address from content: a click sounds, then the address goes to the
/// platform's link opener, which refuses anything but a single web, mail or store link.
class OpenUrlButton : public ClickTarget {
public:
    void OnClicked() override;

protected:
    /// The address to open ("" when none is set).
    virtual std::string Url() const = 0;
};
