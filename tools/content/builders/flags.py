"""The flags of the interface languages, simplified to read well at the size of a button."""
from svg import INK, WHITE, circle, polygon, rect, star, stroke, tag

WIDTH, HEIGHT = 120, 80


def stripes(*colours):
    height = HEIGHT / len(colours)
    return "".join(rect(0, index * height, WIDTH, height + 1, colour) for index, colour in enumerate(colours))


def english():
    diagonals, cross = "M0 0L120 80M120 0L0 80", "M60 0V80M0 40H120"
    return (stripes("#24408E") + stroke(diagonals, WHITE, 15) + stroke(diagonals, "#D8283C", 6)
            + stroke(cross, WHITE, 24) + stroke(cross, "#D8283C", 14))


def india():
    spokes = "".join(stroke("M50 40H70", "#22308C", 0.8, transform=f"rotate({15 * step} 60 40)") for step in range(12))
    return stripes("#FF9933", WHITE, "#1F9A3C") + circle(60, 40, 10.5, "none", stroke="#22308C", stroke_width=2) + spokes


def nepal():
    pennants = polygon([(34, 7), (86, 41), (54, 41), (86, 73), (34, 73)], "#DC143C", stroke="#1B3F9B", stroke_width=3)
    moon = circle(47, 29, 7, WHITE) + circle(47, 26, 7, "#DC143C") + circle(47, 30, 3.4, WHITE)
    return stripes(WHITE) + pennants + moon + circle(47, 59, 7, WHITE, stroke=WHITE, stroke_width=4, stroke_dasharray=1.8)


FLAGS = {
    "en": english(),
    "es": stripes("#D8283C", "#FFC72C", "#FFC72C", "#D8283C"),
    "pt": stripes("#1FA04A") + polygon([(60, 9), (108, 40), (60, 71), (12, 40)], "#FFD92C") + circle(60, 40, 18, "#24408E")
    + stroke("M44 35Q62 32 76 45", WHITE, 3.5),
    "id": stripes("#E5303A", WHITE),
    "vi": stripes("#DA2F2A") + star(60, 42, 21, "#FFE02C"),
    "hi": india(),
    "te": india(),
    "bn": stripes("#0B7A58") + circle(54, 40, 24, "#F03A47"),
    "ne": nepal(),
    "my": stripes("#FECB00", "#34B233", "#EA2839") + star(60, 43, 26, WHITE),
}


def build(out):
    window = tag("clipPath", rect(0, 0, WIDTH, HEIGHT, WHITE, 12), id="flag")
    rim = rect(1, 1, WIDTH - 2, HEIGHT - 2, "none", 11, stroke=INK, stroke_width=2, opacity=0.3)
    for code, flag in FLAGS.items():
        out.picture(f"extracted/locs/flags/{code}.png", WIDTH, HEIGHT, window + tag("g", flag, clip_path="url(#flag)") + rim)
