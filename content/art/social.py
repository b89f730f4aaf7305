"""Friends, their lists and cards, the chat and the report."""
from svg import emoji

ICONS = {
    "chat": "speech-balloon", "add_friend": "handshake", "pending": "hourglass-not-done",
    "visit": "house-with-garden", "report": "warning", "copy": "clipboard", "share": "outbox-tray",
    "person": "bust-in-silhouette", "town": "house", "alliance": "shield", "search": "magnifying-glass-tilted-left",
    "invite": "envelope", "duel": "crossed-swords", "gift": "wrapped-gift", "twitter": "bird", "whatsapp": "mobile-phone",
    "email": "e-mail", "sms": "speech-balloon", "facebook": "globe-with-meridians", "ok": "check-mark-button",
}

PICTURES = {"friends": "people-hugging", "inbox": "open-mailbox-with-lowered-flag"}


def draw(art):
    art.frame_names("social_icon", ICONS)
    art.sprite("social_icon", 128, 128, [emoji(picture, 64, 64, 128) for picture in ICONS.values()])
    for name, picture in PICTURES.items():
        art.sprite(f"social_{name}", 256, 256, emoji(picture, 128, 128, 256))
