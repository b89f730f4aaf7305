#include "platform/speech/services.hpp"

#include "platform/files.hpp"

namespace wb {

SpeechServices make_speech_services(const Files& files)
{
    return {make_synthesiser(), make_recogniser(files.read_shipped("speech/everyday_words.txt").value_or("")),
            make_microphones()};
}

} // namespace wb
