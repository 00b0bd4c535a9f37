// The shell's link button.
#pragma once
#include "mh/display.h"

namespace shell {

// The link button: a press opens the main object's android_url in the browser.
class LinkButton : public mh::Clip {
public:
    void setup() override;
    void linkfun(mh::Event& e);
};

}  // namespace shell
