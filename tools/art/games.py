from lib import *


# ---------- shared little pictures ----------
def key_shape(cx, cy, s, col, rot=-35):
    b = circle(cx - 22 * s, cy, 14 * s, fill=D1, stroke=col, sw=SW * 1.2 * s + 1, glow=True)
    b += circle(cx - 22 * s, cy, 5 * s, fill=col)
    b += pline([(cx - 8 * s, cy), (cx + 30 * s, cy)], stroke=col, sw=8 * s, cap='square')
    b += pline([(cx + 18 * s, cy), (cx + 18 * s, cy + 12 * s)], stroke=col, sw=6 * s, cap='square')
    b += pline([(cx + 28 * s, cy), (cx + 28 * s, cy + 9 * s)], stroke=col, sw=6 * s, cap='square')
    return g(b, transform='rotate(%s %s %s)' % (rot, f(cx), f(cy)))


def packet(cx, cy, s, col, dark):
    # a data packet drawn as a little isometric cube
    top = [(cx, cy - 30 * s), (cx + 28 * s, cy - 16 * s), (cx, cy - 2 * s), (cx - 28 * s, cy - 16 * s)]
    left = [(cx - 28 * s, cy - 16 * s), (cx, cy - 2 * s), (cx, cy + 30 * s), (cx - 28 * s, cy + 16 * s)]
    right = [(cx + 28 * s, cy - 16 * s), (cx, cy - 2 * s), (cx, cy + 30 * s), (cx + 28 * s, cy + 16 * s)]
    b = poly(top, glow=True, fill=col, fop=0.55, stroke=col, sw=SD + 0.5)
    b += poly(left, fill=dark, stroke=col, sw=SD + 0.5)
    b += poly(right, fill=col, fop=0.25, stroke=col, sw=SD + 0.5)
    for i in range(3):
        y = cy + (2 + i * 8) * s
        b += line(cx - 22 * s, y - 2 * s, cx - 6 * s, y + 6 * s, stroke=col, sw=2.2 * s)
    b += circle(cx + 14 * s, cy + 8 * s, 4 * s, fill=col)
    return b


def plate(good):
    col = G if good else R
    return circle(64, 64, 58, glow=0.8, fill=D1, stroke=col, sw=SW) + circle(64, 64, 50, stroke=col, sw=1.5, sop=0.35)


def shield_path(cx, cy, s):
    return ('M%s %s L%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z' % tuple(f(v) for v in (
        cx, cy - 34 * s, cx + 30 * s, cy - 24 * s, cx + 30 * s, cy, cx + 28 * s, cy + 24 * s, cx, cy + 38 * s,
        cx - 28 * s, cy + 24 * s, cx - 30 * s, cy, cx - 30 * s, cy - 24 * s)))


def coin_round(cx, cy, r, col, dark):
    b = circle(cx, cy, r, glow=True, fill=dark, stroke=col, sw=SW)
    b += circle(cx, cy, r * 0.76, stroke=col, sw=SD, sop=0.6)
    # a mark of our own: a binary one and zero side by side, struck through
    b += line(cx - r * 0.32, cy - r * 0.36, cx - r * 0.32, cy + r * 0.36, stroke=col, sw=r * 0.17)
    b += pline([(cx - r * 0.46, cy - r * 0.22), (cx - r * 0.32, cy - r * 0.36)], stroke=col, sw=r * 0.12)
    b += ellipse(cx + r * 0.2, cy, r * 0.17, r * 0.3, stroke=col, sw=r * 0.15)
    b += line(cx - r * 0.58, cy + r * 0.06, cx + r * 0.58, cy - r * 0.06, stroke=col, sw=r * 0.07, sop=0.8)
    return b


def bug(cx, cy, s, col):
    b = ''
    for k in (-1, 1):
        for j, dy in enumerate((-12, 2, 16)):
            b += pline([(cx + k * 14 * s, cy + dy * s), (cx + k * 28 * s, cy + (dy - 6 + j * 4) * s),
                        (cx + k * 34 * s, cy + (dy + 2 + j * 4) * s)], stroke=col, sw=3.5 * s)
        b += pline([(cx + k * 6 * s, cy - 26 * s), (cx + k * 14 * s, cy - 38 * s)], stroke=col, sw=3 * s)
    b += ellipse(cx, cy + 4 * s, 18 * s, 26 * s, glow=True, fill=RD, stroke=col, sw=SW * s)
    b += circle(cx, cy - 22 * s, 10 * s, fill=col)
    b += line(cx, cy - 12 * s, cx, cy + 28 * s, stroke=col, sw=2.5 * s)
    b += circle(cx - 7 * s, cy + 2 * s, 3.5 * s, fill=col)
    b += circle(cx + 8 * s, cy + 12 * s, 3.5 * s, fill=col)
    return b


# ---------- pop-up targets ----------
def target(i):
    good = i in (1, 2, 4)
    b = plate(good)
    if i == 0:
        # the antivirus: a shield with a tick, the thing that catches you
        b += path(shield_path(64, 62, 1.05), glow=True, fill=RD, stroke=R, sw=SW)
        b += pline([(48, 62), (60, 74), (82, 48)], stroke=R, sw=8)
    elif i == 1:
        b += packet(64, 64, 1.2, G, GD)
    elif i == 2:
        b += rect(34, 44, 24, 14, rx=3, fill=A)
        for (x, y) in ((52, 46), (66, 40), (80, 46)):
            b += circle(x, y, 9, fill=AD, stroke=A, sw=2.5)
            b += line(x, y - 4, x, y + 4, stroke=A, sw=2.5)
        b += rect(30, 50, 68, 48, rx=5, glow=True, fill=AD, stroke=A, sw=SW)
        b += poly([(30, 66), (98, 66), (94, 98), (34, 98)], fill=A, fop=0.9)
        b += poly(star(100, 36, 8, 3, 4), fill=W)
        b += poly(star(28, 38, 5, 2, 4), fill=W)
    elif i == 3:
        # honeypot: a sweet-looking jar that is a trap
        b += rect(44, 30, 40, 10, rx=4, fill=RD, stroke=R, sw=SD + 0.5)
        b += path('M42 40 L86 40 Q100 52 98 74 Q96 98 64 100 Q32 98 30 74 Q28 52 42 40 Z', glow=True, fill=RD,
                  stroke=R, sw=SW)
        b += path('M36 60 Q50 54 64 60 Q78 66 92 60 L94 74 Q92 94 64 96 Q36 94 34 74 Z', fill=A, fop=0.85)
        b += path('M50 60 L50 70 Q50 76 54 76 Q58 76 58 70 L58 62', fill=A)
        b += path('M74 34 L74 18 M68 18 L80 18', stroke=R, sw=3)
    elif i == 4:
        b += key_shape(66, 66, 1.05, C)
    else:
        # police badge
        b += path('M64 18 L76 28 L98 28 L98 54 Q98 86 64 108 Q30 86 30 54 L30 28 L52 28 Z', glow=True, fill=RD,
                  stroke=R, sw=SW)
        b += poly(star(64, 62, 24, 10), fill=R)
        b += circle(64, 62, 7, fill=RD)
    svg('target%d' % i, 128, 128, b)


def target_blank():
    b = circle(64, 64, 56, stroke=DIM, sw=SD, sop=0.25)
    svg('target_blank', 128, 128, b)


# ---------- falling items ----------
def item(i):
    b = ''
    if i == 0:
        b += key_shape(66, 52, 1.25, G, rot=-20)
        for k in range(4):
            b += poly(star(34 + k * 20, 104, 7, 3, 6), fill=M)
    elif i == 1:
        b += bug(64, 68, 1.15, R)
    elif i == 2:
        # firewall: bricks with a flame on top
        b += path('M44 44 Q40 24 56 10 Q56 26 66 28 Q64 16 76 6 Q80 22 88 30 Q92 38 86 46 Z', glow=True, fill=A,
                  fop=0.85, stroke=A, sw=SD)
        b += rect(20, 44, 88, 70, rx=4, glow=True, fill=RD, stroke=R, sw=SW)
        for r in range(3):
            y = 44 + (r + 1) * 17.5
            b += line(20, y, 108, y, stroke=R, sw=SD)
        for r in range(4):
            y0 = 44 + r * 17.5
            for x in ((42, 86) if r % 2 == 0 else (31, 64, 97)):
                b += line(x, y0, x, y0 + 17.5, stroke=R, sw=SD)
    elif i == 3:
        b += halo(64, 66, 60, A, 0.22)
        b += packet(64, 66, 1.3, A, AD)
        b += poly(star(104, 24, 9, 3, 4), fill=W)
    elif i == 4:
        b += coin_round(64, 64, 48, M, GD)
    else:
        # trojan horse on its wheeled stand
        b += rect(22, 96, 86, 8, rx=2, fill=RD, stroke=R, sw=SD + 0.5)
        b += circle(36, 110, 8, fill=RD, stroke=R, sw=SD + 0.5)
        b += circle(94, 110, 8, fill=RD, stroke=R, sw=SD + 0.5)
        for x in (36, 48, 78, 90):
            b += rect(x - 3.5, 76, 7, 22, fill=R)
        b += path('M28 56 Q28 48 38 48 L84 48 L92 24 Q96 14 106 16 L116 26 L112 34 L102 32 L98 60 Q96 78 84 80 '
                  'L38 80 Q28 80 28 70 Z', glow=True, fill=RD, stroke=R, sw=SW)
        b += path('M94 20 L92 8 L100 16', fill=R, stroke=R, sw=2)
        b += path('M30 54 Q18 60 16 76', stroke=R, sw=SW)
        b += circle(104, 24, 2.5, fill=R)
        b += path('M86 30 L80 46 M90 36 L84 48', stroke=R, sw=2)
        b += line(40, 64, 82, 64, stroke=R, sw=1.5, sop=0.6)
    svg('item%d' % i, 128, 128, b)


# ---------- the figure the player moves (faces right) ----------
def catcher(run):
    b = ''
    body = ''
    # data bucket held overhead
    bucket = poly([(34, 10), (94, 10), (86, 34), (42, 34)], glow=True, fill=CD, stroke=C, sw=SW)
    bucket += line(40, 20, 88, 20, stroke=C, sw=1.8, sop=0.6)
    if run:
        legs = (path('M58 92 L46 106 L34 112', stroke='#2b3a31', sw=9) +
                path('M66 92 L80 104 L84 120', stroke='#2b3a31', sw=9) +
                path('M28 110 L38 116', stroke=G, sw=6) + path('M82 120 L94 120', stroke=G, sw=6))
        for y, x0 in ((54, 6), (70, 2), (86, 10)):
            b += line(x0, y, x0 + 18, y, stroke=G, sw=2.5, sop=0.6)
    else:
        legs = (path('M56 92 L54 118', stroke='#2b3a31', sw=9) + path('M70 92 L72 118', stroke='#2b3a31', sw=9) +
                path('M48 120 L58 120', stroke=G, sw=6) + path('M70 120 L82 120', stroke=G, sw=6))
    body += legs
    body += path('M44 94 Q42 66 52 58 L76 58 Q86 66 84 94 Z', fill='#232e27', stroke=G, sw=SD)
    body += path('M50 62 L44 36', stroke='#232e27', sw=8)
    body += path('M78 62 L84 36', stroke='#232e27', sw=8)
    body += path('M50 62 L44 36', stroke=G, sw=1.5, sop=0.7)
    body += path('M78 62 L84 36', stroke=G, sw=1.5, sop=0.7)
    body += circle(64, 46, 15, fill='#232e27', stroke=G, sw=SD)
    body += path('M66 38 Q80 38 80 48 Q78 58 68 58 Q62 48 66 38 Z', fill='#030504')
    body += ellipse(74, 46, 3, 1.8, fill=G)
    b += g(body + bucket, transform='rotate(10 64 110)' if run else None)
    svg('catcher_run' if run else 'catcher_idle', 128, 128, b)


def floor():
    b = line(0, 5, 512, 5, stroke=G, sw=3, glow=True, cap='butt')
    for x in range(8, 512, 32):
        b += line(x, 9, x, 14, stroke=DIM, sw=2, cap='butt')
    svg('floor', 512, 16, b)


# ---------- pair matching faces and cover ----------
def card_base(col=G):
    return rect(6, 6, 116, 116, rx=14, glow=0.6, fill=D1, stroke=col, sw=SW)


def pair(i):
    b = card_base()
    if i == 0:
        # USB stick
        b += rect(50, 18, 28, 22, rx=2, fill=D0, stroke=GR, sw=SD + 0.5)
        b += rect(56, 24, 5, 5, fill=GR)
        b += rect(67, 24, 5, 5, fill=GR)
        b += rect(42, 40, 44, 70, rx=8, glow=True, fill=CD, stroke=C, sw=SW)
        b += led(64, 96, 3.5, C)
        b += line(54, 56, 74, 56, stroke=C, sw=2.5)
        b += line(54, 66, 70, 66, stroke=C, sw=2.5)
    elif i == 1:
        # SIM card with its contact pad
        b += poly([(30, 20), (82, 20), (100, 38), (100, 108), (30, 108)], glow=True, fill=AD, stroke=A, sw=SW)
        b += rect(44, 50, 42, 36, rx=5, fill=A)
        b += line(44, 62, 86, 62, stroke=AD, sw=2.5)
        b += line(44, 74, 86, 74, stroke=AD, sw=2.5)
        b += line(65, 50, 65, 62, stroke=AD, sw=2.5)
        b += line(65, 74, 65, 86, stroke=AD, sw=2.5)
    elif i == 2:
        b += key_shape(68, 64, 1.0, G, rot=-40)
    elif i == 3:
        # eye
        b += path('M14 64 Q64 18 114 64 Q64 110 14 64 Z', glow=True, fill=W, stroke=W, sw=SW)
        b += circle(64, 64, 22, fill=C)
        b += circle(64, 64, 10, fill=BG)
        b += circle(58, 58, 4, fill=W)
    elif i == 4:
        # microchip
        for k in range(5):
            p = 38 + k * 13
            b += line(p, 20, p, 32, stroke=M, sw=4, cap='butt')
            b += line(p, 96, p, 108, stroke=M, sw=4, cap='butt')
            b += line(20, p, 32, p, stroke=M, sw=4, cap='butt')
            b += line(96, p, 108, p, stroke=M, sw=4, cap='butt')
        b += rect(32, 32, 64, 64, rx=6, glow=True, fill=GD, stroke=M, sw=SW)
        b += rect(48, 48, 32, 32, rx=3, fill=M)
    else:
        # wifi
        for r in (16, 32, 48):
            b += path(arc_path(64, 98, r, -45, 45), glow=True, stroke=C, sw=SW + 4)
        b += circle(64, 98, 8, fill=C)
    svg('pair%d' % i, 128, 128, b)


def cover():
    b = rect(6, 6, 116, 116, rx=14, fill='#07110b', stroke=G, sw=SW, glow=0.6)
    traces = [[(18, 30), (40, 30), (50, 40), (50, 52)], [(110, 24), (90, 24), (78, 36), (78, 50)],
              [(18, 96), (34, 96), (46, 84), (50, 76)], [(110, 100), (92, 100), (80, 88), (78, 78)],
              [(18, 64), (40, 64)], [(88, 64), (110, 64)], [(64, 18), (64, 40)], [(64, 88), (64, 110)]]
    for tr in traces:
        b += pline(tr, stroke=DIM, sw=SD)
        b += circle(tr[0][0], tr[0][1], 3.5, fill=DIM)
    b += poly(regular(64, 64, 24, 6, 30), fill=GD, stroke=G, sw=SD + 0.5)
    b += pline([(54, 56), (62, 64), (54, 72)], stroke=G, sw=3.5)
    b += line(64, 72, 74, 72, stroke=G, sw=3.5)
    svg('cover', 128, 128, b)


# ---------- hidden-target grid ----------
def cell_base():
    b = rect(4, 4, 120, 120, rx=8, fill='#0b140f', stroke=D3, sw=SD)
    for k in (1, 2, 3):
        b += line(4 + k * 30, 8, 4 + k * 30, 120, stroke=DIM, sw=1, sop=0.25)
        b += line(8, 4 + k * 30, 120, 4 + k * 30, stroke=DIM, sw=1, sop=0.25)
    return b


def cell_closed():
    svg('cell_closed', 128, 128, cell_base())


def cell_found():
    b = cell_base()
    b += circle(64, 64, 44, stroke=R, sw=SD, sop=0.35)
    b += circle(64, 64, 28, stroke=R, sw=SD, sop=0.6)
    b += halo(64, 64, 30, R, 0.3)
    b += circle(64, 64, 13, glow=True, fill=R, stroke=R, sw=2)
    svg('cell_found', 128, 128, b)


# ---------- card order (portrait 3:4) ----------
def pcard(col):
    return rect(4, 4, 88, 120, rx=10, glow=0.6, fill=D1, stroke=col, sw=SW)


def card(i):
    cols = [C, W, M, A, R, G]
    col = cols[i]
    b = pcard(col)
    cx, cy = 48, 64
    if i == 0:
        b += circle(cx, cy, 24, fill=CD, stroke=C, sw=SW)
        b += path('M32 56 Q48 50 64 58', stroke=C, sw=2.5, sop=0.6)
        b += ellipse(cx, cy, 40, 10, stroke=C, sw=SW, glow=True)
        b += path('M24 62 A24 24 0 0 1 72 62', fill=CD, stroke=C, sw=SW)
        b += path('M32 56 Q48 50 64 58', stroke=C, sw=2.5, sop=0.6)
    elif i == 1:
        b += path('M26 60 Q24 30 48 30 Q72 30 70 60 Q70 72 62 76 L62 90 L34 90 L34 76 Q26 72 26 60 Z', glow=True,
                  fill=W, stroke=W, sw=SD)
        b += ellipse(39, 60, 7, 8, fill=BG)
        b += ellipse(57, 60, 7, 8, fill=BG)
        b += poly([(48, 68), (52, 76), (44, 76)], fill=BG)
        for x in (40, 48, 56):
            b += line(x, 82, x, 90, stroke=BG, sw=2.5)
    elif i == 2:
        b += poly([(30, 44), (66, 44), (78, 58), (48, 96), (18, 58)], glow=True, fill=GD, stroke=M, sw=SW)
        b += pline([(18, 58), (78, 58)], stroke=M, sw=SD)
        b += pline([(30, 44), (38, 58), (48, 96), (58, 58), (66, 44)], stroke=M, sw=SD)
        b += poly([(38, 58), (58, 58), (48, 96)], fill=M, fop=0.5)
    elif i == 3:
        b += poly([(56, 24), (24, 70), (46, 70), (38, 106), (72, 54), (50, 54), (62, 24)], glow=True, fill=A,
                  stroke=A, sw=SD)
    elif i == 4:
        b += path('M48 46 Q60 26 74 36 Q84 46 74 62 L48 100 L22 62 Q12 46 22 36 Q36 26 48 46 Z', glow=True,
                  fill=RD, stroke=R, sw=SW)
        b += path('M48 58 Q56 46 64 52 Q68 58 62 66 L48 84 L34 66 Q28 58 32 52 Q40 46 48 58 Z', fill=R)
    else:
        b += path('M38 92 Q40 100 48 112 Q56 100 58 92 Z', fill=A)
        b += path('M48 18 Q64 34 62 70 L62 90 L34 90 L34 70 Q32 34 48 18 Z', glow=True, fill=GD, stroke=G, sw=SW)
        b += circle(48, 52, 7, fill=C, stroke=G, sw=2)
        b += poly([(34, 70), (22, 88), (34, 88)], fill=G)
        b += poly([(62, 70), (74, 88), (62, 88)], fill=G)
    svg('card%d' % i, 96, 128, b)


def shutter():
    b = rect(4, 4, 88, 120, rx=10, fill=ST, stroke=G, sw=SW, glow=0.6)
    for k in range(9):
        y = 12 + k * 12
        b += rect(10, y, 76, 10, rx=2, fill='#6b7a71', stroke='#2a332e', sw=1.2)
        b += line(12, y + 2.5, 84, y + 2.5, stroke='#a9b7ae', sw=1.5)
    b += line(48, 8, 48, 120, stroke='#2a332e', sw=1.5, sop=0.7)
    svg('shutter', 96, 128, b)


# ---------- three in a row ----------
def marks():
    svg('mark_x', 128, 128, line(28, 28, 100, 100, stroke=G, sw=16, glow=True) +
        line(100, 28, 28, 100, stroke=G, sw=16, glow=True))
    svg('mark_o', 128, 128, circle(64, 64, 38, stroke=C, sw=15, glow=True))
    svg('ttt_cell', 128, 128, rect(4, 4, 120, 120, rx=10, fill='#0b140f', stroke=DIM, sw=SD, sop=0.8) +
        rect(12, 12, 104, 104, rx=6, stroke=D3, sw=1.2))


for i in range(6):
    target(i)
    item(i)
    pair(i)
    card(i)
target_blank()
catcher(False)
catcher(True)
floor()
cover()
cell_closed()
cell_found()
shutter()
marks()
