from lib import *
import random


def tile(x, y, s, fill_c, pips):
    b = rect(x, y, s, s, rx=8, fill=D1, stroke=fill_c, sw=SW, glow=0.6)
    b += rect(x + 5, y + 5, s - 10, s - 10, rx=5, fill=fill_c, fop=0.18)
    pos = {1: [(0.5, 0.5)], 2: [(0.3, 0.3), (0.7, 0.7)], 3: [(0.28, 0.28), (0.5, 0.5), (0.72, 0.72)],
           4: [(0.3, 0.3), (0.7, 0.3), (0.3, 0.7), (0.7, 0.7)]}[pips]
    for (u, v) in pos:
        b += circle(x + u * s, y + v * s, s * 0.09, fill=fill_c)
    return b


def card_shape(cx, cy, w, h, rot, col, dots, face=D1):
    # the dots sit in the left column: that part of each card stays visible in the fan
    b = rect(cx - w / 2, cy - h / 2, w, h, rx=6, fill=face, stroke=col, sw=SD + 0.5)
    for i in range(dots):
        b += circle(cx - w * 0.24, cy - h * 0.3 + i * 13, 4.5, fill=col)
    return g(b, transform='rotate(%s %s %s)' % (f(rot), f(cx), f(cy + h * 0.7)))


def mission(i):
    b = ''
    if i == 1:
        b += rect(8, 34, 112, 62, rx=8, glow=True, fill=D1, stroke=G, sw=SW)
        for r, (n, off) in enumerate(((9, 16), (8, 20), (7, 24))):
            for k in range(n):
                b += rect(off + k * 11, 42 + r * 13, 8, 9, rx=2, fill=G if (r, k) != (1, 3) else C,
                          fop=0.85 if (r, k) != (1, 3) else 1)
        b += rect(34, 81, 60, 8, rx=2, fill=G)
        b += pline([(16, 14), (28, 22), (16, 30)], stroke=G, sw=SW)
        b += line(34, 30, 50, 30, stroke=G, sw=SW)
    elif i == 2:
        b += ellipse(64, 112, 40, 8, fill='#000000', stroke=DIM, sw=SD)
        b += circle(64, 60, 40, glow=True, fill=W, stroke=R, sw=SW)
        b += circle(64, 60, 28, fill=R)
        b += circle(64, 60, 16, fill=W)
        b += circle(64, 60, 6, fill=R)
        b += line(64, 4, 64, 30, stroke=G, sw=SW, glow=True)
        b += line(64, 90, 64, 116, stroke=G, sw=SW, glow=True)
        b += line(8, 60, 34, 60, stroke=G, sw=SW, glow=True)
        b += line(94, 60, 120, 60, stroke=G, sw=SW, glow=True)
    elif i == 3:
        for (x, y, c) in ((30, 10, G), (72, 26, A), (50, 44, G)):
            b += rect(x, y, 18, 18, rx=3, glow=True, fill=c, fop=0.3, stroke=c, sw=SD)
            b += line(x + 9, y - 10, x + 9, y - 3, stroke=c, sw=2, sop=0.6)
        b += poly([(20, 74), (108, 74), (96, 118), (32, 118)], glow=True, fill=CD, stroke=C, sw=SW)
        b += line(26, 88, 102, 88, stroke=C, sw=SD, sop=0.6)
        b += line(30, 102, 98, 102, stroke=C, sw=SD, sop=0.6)
    elif i == 4:
        b += g(rect(12, 22, 56, 78, rx=8, fill=D1, stroke=G, sw=SW, glow=0.6) +
               poly([(40, 40), (54, 61), (40, 82), (26, 61)], fill=M), transform='rotate(-12 40 61)')
        b += g(rect(60, 22, 56, 78, rx=8, fill=D1, stroke=G, sw=SW, glow=0.6) +
               poly([(88, 40), (102, 61), (88, 82), (74, 61)], fill=M), transform='rotate(12 88 61)')
        b += path('M52 112 Q64 122 76 112', stroke=A, sw=SW)
    elif i == 5:
        b += circle(64, 64, 54, glow=True, fill='#04100a', stroke=G, sw=SW)
        b += circle(64, 64, 36, stroke=G, sw=SD, sop=0.6)
        b += circle(64, 64, 18, stroke=G, sw=SD, sop=0.6)
        b += line(10, 64, 118, 64, stroke=G, sw=1.5, sop=0.5)
        b += line(64, 10, 64, 118, stroke=G, sw=1.5, sop=0.5)
        b += path('M64 64 L%s %s A54 54 0 0 1 %s %s Z' % (f(polar(64, 64, 54, 20)[0]), f(polar(64, 64, 54, 20)[1]),
                                                         f(polar(64, 64, 54, 70)[0]), f(polar(64, 64, 54, 70)[1])),
                  fill=G, fop=0.35)
        b += line(64, 64, *polar(64, 64, 54, 70), stroke=G, sw=SD)
        b += led(88, 46, 5, R)
        b += led(44, 86, 3.5, R)
    elif i == 6:
        b += tile(10, 10, 50, G, 1)
        b += tile(68, 10, 50, C, 2)
        b += tile(10, 68, 50, A, 3)
        b += tile(68, 68, 50, R, 4)
    elif i == 7:
        b += card_shape(64, 58, 44, 64, -28, C, 1)
        b += card_shape(64, 58, 44, 64, 0, G, 2)
        b += card_shape(64, 58, 44, 64, 28, A, 3)
    elif i == 8:
        for k in (1, 2):
            b += line(10 + k * 36, 10, 10 + k * 36, 118, stroke=DIM, sw=SW)
            b += line(10, 10 + k * 36, 118, 10 + k * 36, stroke=DIM, sw=SW)
        for (cx, cy) in ((28, 28), (64, 64), (100, 100)):
            b += line(cx - 11, cy - 11, cx + 11, cy + 11, stroke=G, sw=SW + 2, glow=True)
            b += line(cx + 11, cy - 11, cx - 11, cy + 11, stroke=G, sw=SW + 2, glow=True)
        for (cx, cy) in ((100, 28), (28, 100)):
            b += circle(cx, cy, 12, stroke=C, sw=SW + 1, glow=True)
        b += line(18, 18, 110, 110, stroke=A, sw=3, sop=0.8)
    else:
        # the bank's vault door
        b += halo(64, 64, 64, R, 0.14)
        b += rect(6, 6, 116, 116, rx=10, fill=D1, stroke=R, sw=SW, glow=True)
        b += circle(64, 64, 46, fill=RD, stroke=R, sw=SW)
        for k in range(8):
            b += circle(*polar(64, 64, 38, k * 45 + 22.5), 3.5, fill=R)
        b += circle(64, 64, 24, stroke=A, sw=SW)
        for k in range(3):
            x0, y0 = polar(64, 64, 8, k * 120)
            x1, y1 = polar(64, 64, 30, k * 120)
            b += line(x0, y0, x1, y1, stroke=A, sw=SW + 1)
            b += circle(x1, y1, 4.5, fill=A)
        b += circle(64, 64, 8, fill=A)
        b += rect(8, 40, 8, 14, rx=2, fill=ST)
        b += rect(8, 74, 8, 14, rx=2, fill=ST)
    svg('mission%d' % i, 128, 128, b)


def launch(k):
    # 0.1 s a frame: a ring fills, the padlock snaps open on the last frame, glitch bars jitter
    b = ''
    rnd = random.Random(17 + k * 7)
    for _ in range(4 + k % 3):
        y = rnd.uniform(20, 230)
        hgt = rnd.uniform(3, 10)
        x = rnd.uniform(0, 120)
        w = rnd.uniform(40, 130)
        b += rect(x, y, w, hgt, fill=rnd.choice([G, C, R]), fop=rnd.uniform(0.15, 0.4))
    frac = (k + 1) / 6.0
    done = k == 5
    b += circle(128, 128, 96, fill=BG, fop=0.75, stroke=D3, sw=12)
    for s in range(24):
        a = s * 15
        x0, y0 = polar(128, 128, 110, a)
        x1, y1 = polar(128, 128, 116, a)
        b += line(x0, y0, x1, y1, stroke=DIM, sw=3)
    col = G if done else C
    if frac >= 1:
        b += circle(128, 128, 96, glow=True, stroke=col, sw=12)
    else:
        b += path(arc_path(128, 128, 96, 0, 360 * frac), glow=True, stroke=col, sw=12, cap='butt')
    b += circle(128, 128, 78, stroke=col, sw=2, sop=0.4)
    lc = G if done else A
    if done:
        b += path('M100 108 L100 84 Q100 56 128 56 Q156 56 156 84', glow=True, stroke=lc, sw=12)
        b += halo(128, 140, 70, G, 0.2)
    else:
        b += path('M100 112 L100 92 Q100 64 128 64 Q156 64 156 92 L156 112', glow=True, stroke=lc, sw=12)
    b += rect(88, 108, 80, 62, rx=10, glow=True, fill=AD if not done else GD, stroke=lc, sw=SW * 2)
    b += circle(128, 132, 9, fill=lc)
    b += poly([(123, 136), (133, 136), (136, 154), (120, 154)], fill=lc)
    # glitch slice through the lock on the odd frames
    if k % 2 == 1 and not done:
        b += rect(70, 118 + k * 4, 116, 5, fill=R, fop=0.55)
        b += rect(80, 146 - k * 3, 96, 3, fill=C, fop=0.6)
    svg('launch%d' % k, 256, 256, b)


def hacker():
    b = ''
    b += line(6, 238, 250, 238, stroke=DIM, sw=3)
    # desk
    b += rect(128, 150, 122, 8, rx=2, fill=D2, stroke=GR, sw=2.5)
    b += rect(234, 158, 8, 80, fill=D2, stroke=GR, sw=2.5)
    # laptop light spilling back at the hacker
    b += poly([(206, 96), (216, 144), (112, 104), (118, 70)], fill=G, fop=0.12)
    b += poly([(206, 96), (216, 144), (130, 110), (126, 84)], fill=G, fop=0.12)
    b += rect(150, 144, 70, 6, rx=2, fill=D2, stroke=G, sw=2.5)
    b += poly([(214, 146), (220, 146), (206, 90), (200, 90)], glow=True, fill=G, stroke=G, sw=2.5)
    # chair
    b += rect(40, 92, 12, 78, rx=5, fill=D1, stroke=GR, sw=2.5)
    b += rect(44, 164, 70, 10, rx=4, fill=D1, stroke=GR, sw=2.5)
    b += line(80, 174, 80, 214, stroke=GR, sw=5)
    b += pline([(52, 226), (80, 214), (108, 226)], stroke=GR, sw=5)
    b += circle(52, 230, 5, fill=GR)
    b += circle(108, 230, 5, fill=GR)
    # legs: thigh to the knee, shin to the floor
    b += path('M66 164 L132 160 L140 170 L80 176 Z', fill='#1c2620', stroke=GR, sw=2.5)
    b += path('M126 162 L140 166 L138 230 L126 230 Z', fill='#1c2620', stroke=GR, sw=2.5)
    b += path('M124 228 L152 228 Q156 236 150 238 L124 238 Z', fill=D2, stroke=GR, sw=2.5)
    # hoodie torso leaning at the screen
    b += path('M58 168 Q52 122 76 92 Q92 78 110 86 Q120 104 110 132 L98 168 Z', fill='#232e27', stroke=GR, sw=2.5)
    # arm to the keyboard
    b += path('M92 102 Q120 120 150 138 L154 146 L146 148 Q116 134 86 122 Z', fill='#1c2620', stroke=GR, sw=2.5)
    b += circle(154, 142, 6, fill='#cdb8a0')
    # hood and face in shadow
    b += path('M86 86 Q80 46 110 40 Q138 40 140 68 Q140 88 124 96 L98 100 Z', fill='#232e27', stroke=GR, sw=2.5)
    b += path('M116 56 Q134 56 136 72 Q134 88 120 92 Q112 74 116 56 Z', fill='#030504')
    b += ellipse(128, 70, 3.5, 2, fill=G)
    b += ellipse(128, 70, 8, 5, fill=G, fop=0.2)
    svg('hacker', 256, 256, b)


for i in range(1, 10):
    mission(i)
for k in range(6):
    launch(k)
hacker()
