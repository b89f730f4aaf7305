"""Writes reference.json: what the published implementation of the letter model makes of the clips beside this file,
the log-probability of each token in each frame, for the letter model's test to hold ours against.

    python3 -m venv --system-site-packages ENV        # with Debian's python3-torch
    ENV/bin/pip install transformers==4.40.2 safetensors
    ENV/bin/python tests/platform/speech/letters/make_reference.py
"""

import json
import pathlib
import wave

import numpy
import torch
from transformers import Wav2Vec2FeatureExtractor, Wav2Vec2ForCTC

MODEL = "facebook/wav2vec2-base-960h"
here = pathlib.Path(__file__).parent

extractor = Wav2Vec2FeatureExtractor.from_pretrained(MODEL)
# In double precision, so that the reference is the exact result of the network rather than one rounding of it.
model = Wav2Vec2ForCTC.from_pretrained(MODEL).eval().double()
clips = {}
for path in sorted(here.glob("*.wav")):
    with wave.open(str(path)) as clip:
        assert clip.getframerate() == 16000 and clip.getnchannels() == 1 and clip.getsampwidth() == 2
        samples = numpy.frombuffer(clip.readframes(clip.getnframes()), dtype="<i2").astype(numpy.float32) / 32768
    inputs = extractor(samples, sampling_rate=16000, return_tensors="pt")
    with torch.no_grad():
        scores = torch.log_softmax(model(inputs.input_values.double()).logits[0], dim=-1)
    clips[path.name] = [[round(float(x), 5) for x in row] for row in scores]
(here / "reference.json").write_text(json.dumps({"model": MODEL, "log_probabilities": clips}) + "\n")
