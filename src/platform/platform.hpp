#pragma once

#include "platform/errands.hpp"
#include "platform/local_notifications.hpp"
#include "platform/social_sign_in.hpp"

#include <memory>

namespace wb {

class Audio;
class Device;
class Display;
class Files;
class Http;
class Tcp;
struct SpeechServices;

/// The facilities one game runs on: the desktop's in `main`, stand-ins under the driver.
struct Platform {
    std::shared_ptr<Files> files;
    std::shared_ptr<Device> device;
    std::shared_ptr<Display> display; ///< Null when nobody looks: draw handlers run, but make no pixels.
    std::shared_ptr<Audio> audio;     ///< Null without a sound device.
    std::shared_ptr<Http> http;       ///< Null when every transfer is to fail.
    std::shared_ptr<Tcp> tcp;         ///< Null when every connection is to fail.
    std::shared_ptr<SpeechServices> speech;
    SocialSignIn social = make_desktop_social_sign_in();
    std::shared_ptr<LocalNotifications> notifications = make_desktop_local_notifications();
    Pace pace = Pace::background; ///< Of slow work such as decoding pictures.
    /// Where pictures decode in the background, as many side by side as there are cores the game may run on.
    std::shared_ptr<Workers> decoders = std::make_shared<Workers>(std::max(usable_cores(), 2));
};

} // namespace wb
