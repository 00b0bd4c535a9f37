/*
 * Opens the root's android_url through the stage when the button is pressed; without a root, the
 * press does nothing.
 */
#include "shell/LinkButton.h"

#include "mh/stage.h"
#include "shell/AdMobPushExample.h"

namespace shell {

void LinkButton::setup() {
    addFrameScript(1, [this] {
        on(mh::Ev::Press, "linkfun", [this](mh::Event& e) { linkfun(e); });
    });
}

void LinkButton::linkfun(mh::Event&) {
    if (auto* r = AdMobPushExample::of(this)) r->stageRef().openLink(r->android_url);
}

}  // namespace shell
