"""Writes written_reference.json: what the published implementation of the transcribing model makes of the clips beside
this file (the spectrum it hears, every tenth step, and the log-likelihood of a few texts, the better of each written
with or without a capital), for the transcribing model's test to hold ours against. The encoder hears
the clip and 1.5 s of silence after it, as ours does, not the half minute it pads to by itself.

    python3 -m venv --system-site-packages ENV        # with Debian's python3-torch
    ENV/bin/pip install transformers==4.40.2 safetensors
    ENV/bin/python tests/platform/speech/letters/make_written_reference.py
"""

import json
import pathlib
import wave

import numpy
import torch
from transformers import WhisperForConditionalGeneration, WhisperProcessor

MODEL = "openai/whisper-tiny"
TEXTS = ["cat", "hat", "bat", "the red bus", "the bed bus", "red"]
WAYS = [" cat", " The red bus.", " double you", " I'm here", " don't", " 42 cats!", " naïve"]
SILENCE_AFTER = 150  # steps of 10 ms
here = pathlib.Path(__file__).parent

processor = WhisperProcessor.from_pretrained(MODEL)
# In single precision: this version's decoder can't build its mask in double.
model = WhisperForConditionalGeneration.from_pretrained(MODEL).eval()
encoder, decoder = model.model.encoder, model.model.decoder
start = [model.config.decoder_start_token_id] + [token for _, token in model.config.forced_decoder_ids]
end = model.config.eos_token_id


def encode(features):
    hidden = torch.nn.functional.gelu(encoder.conv1(features))
    hidden = torch.nn.functional.gelu(encoder.conv2(hidden)).permute(0, 2, 1)
    hidden = hidden + encoder.embed_positions.weight[: hidden.shape[1]]
    for layer in encoder.layers:
        hidden = layer(hidden, None, layer_head_mask=None)[0]
    return encoder.layer_norm(hidden)


def likelihood(speech, text):
    best = -float("inf")
    capital = text[0].upper() + text[1:]
    for way in [" " + text, " " + capital]:
        pieces = processor.tokenizer.encode(way, add_special_tokens=False) + [end]
        ids = torch.tensor([start + pieces])
        hidden = decoder(input_ids=ids, encoder_hidden_states=speech).last_hidden_state
        scores = torch.log_softmax(model.proj_out(hidden)[0], dim=-1)
        total = sum(float(scores[len(start) - 1 + i, piece]) for i, piece in enumerate(pieces))
        best = max(best, total)
    return best


clips = {}
for path in sorted(here.glob("*.wav")):
    with wave.open(str(path)) as clip:
        assert clip.getframerate() == 16000 and clip.getnchannels() == 1 and clip.getsampwidth() == 2
        samples = numpy.frombuffer(clip.readframes(clip.getnframes()), dtype="<i2").astype(numpy.float32) / 32768
    features = processor.feature_extractor(samples, sampling_rate=16000, return_tensors="pt").input_features
    steps = min(3000, (len(samples) // 160 + SILENCE_AFTER + 1) // 2 * 2)
    features = features[:, :, :steps]
    with torch.no_grad():
        speech = encode(features)
        clips[path.name] = {
            "steps": steps,
            "spectrum": {str(t): [round(float(x), 5) for x in features[0, :, t]] for t in range(0, steps, 10)},
            "fits": {text: round(likelihood(speech, text), 5) for text in TEXTS},
        }
pieces = {way: processor.tokenizer.encode(way, add_special_tokens=False) for way in WAYS}
(here / "written_reference.json").write_text(json.dumps({"model": MODEL, "clips": clips, "pieces": pieces}) + "\n")
