from lib import *

# ---------- PC cases: an oblique box, front on the left, side panel receding right and up ----------
CASES = [
    # fw, sd, h, front, side, top, edge
    (30, 54, 74, '#cfc4a0', '#b3a984', '#ddd4b4', '#6f6850'),
    (32, 58, 86, '#2b302d', '#222724', '#343a36', GR),
    (34, 62, 96, '#1a201c', '#161b18', '#232a25', DIM),
    (35, 64, 104, '#141a16', '#111613', '#1d251f', G),
    (36, 68, 112, '#121814', '#0f1411', '#1b231d', G),
    (38, 70, 120, '#101612', '#0d120f', '#19211b', G),
    (40, 72, 126, '#0e1410', '#0b100d', '#17201a', G),
    (42, 74, 132, '#0c120e', '#090e0b', '#151e18', G),
]


def case(t):
    fw, sd, h, cf, cs, ct, edge = CASES[t]
    k = sd * 0.26
    x0 = (128 - fw - sd) / 2.0
    yb = 154.0
    yt = yb - h
    glow = t >= 3
    b = ''
    if t >= 5:
        b += halo_e(64, yb - h / 2 - 8, 63, h * 0.62, G if t < 7 else C, 0.10 + 0.03 * (t - 5))
    b += ellipse(x0 + (fw + sd) / 2 + 4, yb + 1, (fw + sd) / 2 + 4, 4, fill='#000000', fop=0.45)
    top = [(x0, yt), (x0 + fw, yt), (x0 + fw + sd, yt - k), (x0 + sd, yt - k)]
    side = [(x0 + fw, yt), (x0 + fw + sd, yt - k), (x0 + fw + sd, yb - k), (x0 + fw, yb)]
    b += poly(top, fill=ct, stroke=edge, sw=SD, glow=glow and 0.6)
    b += poly(side, fill=cs, stroke=edge, sw=SD, glow=glow and 0.6)
    b += rect(x0, yt, fw, h, rx=2 if t < 7 else 0, fill=cf, stroke=edge, sw=SD + 0.5, glow=glow and 0.8)
    # side panel contents in the panel's own coordinates (u across, v down)
    tr = 'matrix(1 %s 0 1 %s %s)' % (f(-k / sd), f(x0 + fw), f(yt))
    sb = ''
    cx = x0 + fw / 2.0
    if t == 0:
        # beige box: two 5.25" bays, a floppy slot, a round power button
        b += rect(x0 + 4, yt + 8, fw - 8, 12, rx=1, fill='#bdb28e', stroke=edge, sw=1.5)
        b += rect(x0 + 4, yt + 23, fw - 8, 12, rx=1, fill='#bdb28e', stroke=edge, sw=1.5)
        b += rect(x0 + 6, yt + 42, fw - 12, 7, rx=1, fill='#bdb28e', stroke=edge, sw=1.5)
        b += line(x0 + 9, yt + 45.5, x0 + fw - 9, yt + 45.5, stroke='#3a372b', sw=2)
        b += circle(cx, yt + h - 12, 4, fill='#9d947a', stroke=edge, sw=1.5)
        b += circle(x0 + fw - 6, yt + h - 22, 1.6, fill=G)
        for v in range(14, int(h) - 14, 8):
            sb += line(sd - 14, v, sd - 6, v, stroke=edge, sw=1.5, sop=0.6)
    if t == 1:
        b += rect(x0 + 4, yt + 8, fw - 8, 12, rx=1, fill='#1f2421', stroke=GR, sw=1.5)
        b += line(x0 + 8, yt + 14, x0 + fw - 8, yt + 14, stroke=GR, sw=1.5)
        b += circle(cx, yt + 34, 5, fill='#1f2421', stroke=GR, sw=1.5)
        b += led(cx, yt + 44, 1.6, G)
        for v in range(20, int(h) - 20, 7):
            sb += line(sd - 16, v, sd - 8, v, stroke=GR, sw=1.5, sop=0.5)
    if t >= 2:
        # front mesh (tier 2) or front fans (tier 4 up)
        if t in (2, 3):
            for y in range(int(yt + 22), int(yb - 10), 5):
                b += line(x0 + 5, y, x0 + fw - 5, y, stroke=edge, sw=1.5, sop=0.55)
            b += circle(cx, yt + 11, 4, fill=D0, stroke=edge, sw=1.5)
            b += led(cx, yt + 11, 1.4, G if t == 2 else M)
        else:
            nf = 2 if t < 6 else 3
            r = fw * 0.36
            gap = (h - 24) / nf
            cols = [G, C, A][:nf] if t >= 6 else [G, G]
            if t == 5:
                cols = [C, C]
            for i in range(nf):
                b += fan(cx, yt + 18 + gap * (i + 0.5), r, cols[i], blades=6, sw=1.6, glow=True)
            b += circle(cx, yt + 8, 2.5, fill=G)
    # side windows and what shows through them
    if t == 2:
        for v in range(14, int(h) - 14, 6):
            sb += line(10, v, 22, v, stroke=DIM, sw=1.5, sop=0.6)
    if t >= 3:
        wx, wy, ww, wh = 7, 8, sd - 14, h - 18
        inner = ''
        inner += rect(wx + 4, wy + 4, ww - 8, wh * 0.62, rx=2, fill='#0c1f14', stroke=D3, sw=1.2)  # motherboard
        inner += rect(wx + ww * 0.35, wy + 12, 12, 12, rx=1, fill=D2, stroke=edge, sw=1)          # cpu cooler
        inner += rect(wx + 6, wy + wh * 0.48, ww - 16, 7, rx=1, fill=D2, stroke=edge, sw=1.2)      # graphics card
        if t >= 5:
            inner += line(wx + 7, wy + wh * 0.48 + 7, wx + ww - 11, wy + wh * 0.48 + 7, stroke=C, sw=1.6)
        nfan = {3: 1, 4: 1, 5: 2, 6: 2, 7: 3}[t]
        fcol = {3: G, 4: G, 5: C, 6: M, 7: C}[t]
        for i in range(nfan):
            inner += fan(wx + ww - 11, wy + 12 + i * 17, 7.5, fcol, blades=5, sw=1.2)
        inner += rect(wx + 4, wy + wh - 14, ww - 8, 10, rx=1, fill=D1, stroke=D3, sw=1)            # power supply
        sb += rect(wx, wy, ww, wh, rx=4, fill='#050b08', stroke=edge, sw=SD)
        sb += inner
        sb += path('M%s %s L%s %s' % (wx + ww - 8, wy + 4, wx + 8, wy + wh - 30), stroke=W, sw=2, sop=0.12)
        if t >= 6:
            # a light strip along the window edge
            cols = [G, C, A, R] if t == 7 else [G, C]
            seg = (wh - 8) / len(cols)
            for i, c in enumerate(cols):
                sb += line(wx - 3, wy + 4 + i * seg, wx - 3, wy + 4 + (i + 1) * seg - 2, stroke=c, sw=3, glow=0.8)
    b += g(sb, transform=tr)
    if t >= 6:
        # under-glow and a light strip on the front edge
        b += line(x0 + 2, yb + 3, x0 + fw + sd - 4, yb - k + 3, stroke=G if t == 6 else C, sw=2, glow=True)
    if t == 7:
        b += pline([(x0 + 4, yt + 4), (x0 + 4, yt + 14)], stroke=R, sw=2.5, glow=True)
        b += pline([(x0 + fw - 4, yb - 4), (x0 + fw - 4, yb - 14)], stroke=R, sw=2.5, glow=True)
    svg('case%d' % t, 128, 160, b)


def case_none():
    b = ''
    b += line(6, 154, 122, 154, stroke=DIM, sw=SD)
    fw, sd, h = 36, 64, 110
    k = sd * 0.26
    x0 = (128 - fw - sd) / 2.0
    yt = 154 - h
    dash = '6 5'
    b += poly([(x0, yt), (x0 + fw, yt), (x0 + fw + sd, yt - k), (x0 + sd, yt - k)], stroke=DIM, sw=SD, dash=dash)
    b += poly([(x0 + fw, yt), (x0 + fw + sd, yt - k), (x0 + fw + sd, 154 - k), (x0 + fw, 154)], stroke=DIM, sw=SD,
              dash=dash)
    b += rect(x0, yt, fw, h, stroke=DIM, sw=SD, dash=dash)
    b += line(64, 84, 64, 112, stroke=G, sw=SW, sop=0.7)
    b += line(50, 98, 78, 98, stroke=G, sw=SW, sop=0.7)
    svg('case_none', 128, 160, b)


# ---------- monitors: tiny CRT to a wide curved screen ----------
def code_lines(x, y, w, h, color, n, op=0.7):
    s = ''
    import random
    rnd = random.Random(int(w * 31 + h))
    step = h / (n + 1.0)
    for i in range(n):
        ind = rnd.choice([0, 0, 1, 2]) * w * 0.08
        ln = rnd.uniform(0.3, 0.8) * (w - ind)
        yy = y + step * (i + 1)
        s += line(x + ind, yy, x + ind + ln, yy, stroke=color, sw=max(1.2, step * 0.35), sop=op, cap='butt')
    return s


def monitor(t):
    b = ''
    yb = 138
    if t <= 1:
        # CRT: a deep box with a bulging screen
        w, h = (70, 62) if t == 0 else (100, 86)
        x = 96 - w / 2 - 8
        y = yb - h - 6
        body, edge = ('#cfc4a0', '#6f6850') if t == 0 else ('#2b302d', GR)
        back = [(x + w, y + 6), (x + w + 22, y + 16), (x + w + 22, y + h - 12), (x + w, y + h - 4)]
        b += ellipse(96, yb + 1, w / 2 + 20, 4, fill='#000000', fop=0.45)
        b += poly(back, fill='#b3a984' if t == 0 else '#222724', stroke=edge, sw=SD)
        b += rect(x + w * 0.3, y + h - 2, w * 0.4, 8, fill=body, stroke=edge, sw=SD)
        b += rect(x, y, w, h, rx=8, fill=body, stroke=edge, sw=SD + 0.5)
        sx, sy, sw_, sh = x + 8, y + 7, w - 16, h - 24
        scol = A if t == 0 else G
        b += rect(sx, sy, sw_, sh, rx=10, fill='#071009', stroke=edge, sw=SD)
        b += rect(sx + 3, sy + 3, sw_ - 6, sh - 6, rx=8, fill=scol, fop=0.08)
        b += code_lines(sx + 7, sy + 3, sw_ - 14, sh - 8, scol, 3 if t == 0 else 5)
        b += rect(sx + 8, sy + sh - 12, 6, 3, fill=scol)
        b += circle(x + w - 10, y + h - 8, 2.5, fill=G)
        if t == 1:
            for i in range(3):
                b += rect(x + 10 + i * 9, y + h - 11, 6, 5, rx=1, fill='#1f2421', stroke=GR, sw=1)
    else:
        if t == 2:
            w, h, bz, scol, edge = 104, 80, 8, G, GR
        elif t == 3:
            w, h, bz, scol, edge = 160, 92, 5, G, G
        else:
            w, h, bz, scol, edge = 184, 84, 4, C, C
        x = 96 - w / 2.0
        y = yb - h - 26
        b += ellipse(96, yb + 1, 40 if t < 4 else 56, 4, fill='#000000', fop=0.45)
        # stand
        b += poly([(90, y + h - 2), (102, y + h - 2), (106, yb - 4), (86, yb - 4)], fill=D2, stroke=edge, sw=SD)
        b += rect(96 - (28 if t == 2 else 38), yb - 6, 56 if t == 2 else 76, 6, rx=3, fill=D2, stroke=edge, sw=SD)
        if t == 4:
            b += halo_e(96, y + h / 2, 96, 70, C, 0.08)
            c = 10  # the bow of the curved panel
            outer = ('M%s %s Q96 %s %s %s L%s %s Q96 %s %s %s Z' %
                     tuple(f(v) for v in (x, y, y + c, x + w, y, x + w, y + h, y + h + c, x, y + h)))
            b += path(outer, glow=True, fill=D1, stroke=C, sw=SD + 0.5)
            inner = ('M%s %s Q96 %s %s %s L%s %s Q96 %s %s %s Z' %
                     tuple(f(v) for v in (x + bz, y + bz + 1, y + c + bz, x + w - bz, y + bz + 1, x + w - bz,
                                          y + h - bz - 1, y + h + c - bz, x + bz, y + h - bz - 1)))
            b += path(inner, fill='#040a0a')
            b += code_lines(x + 12, y + 10, w * 0.42, h - 18, G, 6)
            b += code_lines(x + w * 0.55, y + 12, w * 0.38, h - 22, C, 5)
            b += path('M%s %s Q96 %s %s %s' % tuple(f(v) for v in (x + 6, y + h + 6, y + h + c + 6, x + w - 6,
                                                                   y + h + 6)), stroke=G, sw=2.5, glow=True)
        else:
            b += rect(x, y, w, h, rx=4, glow=t == 3, fill=D1, stroke=edge, sw=SD + 0.5)
            b += rect(x + bz, y + bz, w - 2 * bz, h - 2 * bz - (4 if t == 2 else 0), rx=2, fill='#040906')
            b += rect(x + bz, y + bz, w - 2 * bz, h - 2 * bz - (4 if t == 2 else 0), rx=2, fill=scol, fop=0.05)
            b += code_lines(x + bz + 6, y + bz, (w - 2 * bz) * (0.55 if t == 3 else 0.8), h - 2 * bz - 6, scol,
                            5 if t == 2 else 7)
            if t == 3:
                b += rect(x + w * 0.64, y + 14, w * 0.28, h * 0.5, rx=2, stroke=C, sw=1.5, sop=0.8)
                b += pline([(x + w * 0.66, y + 48), (x + w * 0.72, y + 36), (x + w * 0.78, y + 42),
                            (x + w * 0.84, y + 24), (x + w * 0.9, y + 30)], stroke=C, sw=1.8)
            b += circle(x + w - 8, y + h - 4 if t == 2 else y + h + 2, 1.8, fill=G)
    svg('monitor%d' % t, 192, 144, b)


# ---------- attributes worn by the hacker ----------
SHOULDERS = 'M10 128 Q12 96 44 90 L84 90 Q116 96 118 128 Z'


def mask(t):
    b = ''
    if t == 0:
        b += path(SHOULDERS, fill=D2, stroke=DIM, sw=SD, op=0.45)
        b += rect(54, 76, 20, 18, fill=D2, op=0.45)
        b += ellipse(64, 54, 26, 32, fill=D2, stroke=DIM, sw=SD, op=0.45)
    elif t == 1:
        # hoodie: the face lost in shadow, two eyes catching the screen light
        b += path('M8 128 Q10 94 40 86 L88 86 Q118 94 120 128 Z', fill='#1c2620', stroke=GR, sw=SD)
        b += path('M30 100 Q24 56 34 32 Q46 10 64 10 Q82 10 94 32 Q104 56 98 100 Q64 112 30 100 Z',
                  fill='#232e27', stroke=GR, sw=SD)
        b += path('M40 90 Q34 56 44 38 Q52 26 64 26 Q76 26 84 38 Q94 56 88 90 Q64 98 40 90 Z', fill='#030504')
        b += ellipse(55, 60, 5, 2.6, fill=G)
        b += ellipse(73, 60, 5, 2.6, fill=G)
        b += ellipse(55, 60, 10, 6, fill=G, fop=0.15)
        b += ellipse(73, 60, 10, 6, fill=G, fop=0.15)
        b += line(54, 100, 52, 118, stroke=GR, sw=2)
        b += line(74, 100, 76, 118, stroke=GR, sw=2)
        b += circle(52, 119, 2.5, fill=GR)
        b += circle(76, 119, 2.5, fill=GR)
    elif t == 2:
        b += path(SHOULDERS, fill='#1a1f1c', stroke=GR, sw=SD)
        b += rect(54, 76, 20, 18, fill='#1a1f1c')
        b += ellipse(64, 54, 27, 33, fill='#1a1f1c', stroke=GR, sw=SD)
        # a white theatre mask of our own: arched brows, almond eyes, a wide grin, rosy swirls
        b += path('M40 30 Q64 18 88 30 Q94 50 88 70 Q80 94 64 96 Q48 94 40 70 Q34 50 40 30 Z', glow=0.5,
                  fill=W, stroke=G, sw=SD)
        b += path('M44 42 Q52 34 60 42', stroke='#1a1f1c', sw=3)
        b += path('M68 42 Q76 34 84 42', stroke='#1a1f1c', sw=3)
        b += path('M46 50 Q53 44 60 50 Q53 55 46 50 Z', fill='#050806')
        b += path('M68 50 Q75 44 82 50 Q75 55 68 50 Z', fill='#050806')
        b += path('M46 70 Q64 90 82 70 Q64 80 46 70 Z', fill='#050806')
        b += circle(46, 64, 4, fill=R, fop=0.35)
        b += circle(82, 64, 4, fill=R, fop=0.35)
        b += path('M64 52 L61 64 L66 65', stroke='#9aa89f', sw=2)
        b += poly([(64, 24), (68, 30), (64, 36), (60, 30)], fill=G)
        b += path('M84 76 L90 70 L90 60', stroke=G, sw=1.5)
        b += circle(90, 58, 2, fill=G)
    else:
        # cyber helmet with a glowing visor
        b += path('M8 128 Q10 96 38 88 L90 88 Q118 96 120 128 Z', fill='#1b2520', stroke=C, sw=SD)
        b += path('M40 92 L44 124 M88 92 L84 124', stroke=C, sw=1.5, sop=0.5)
        b += rect(48, 78, 32, 16, rx=3, fill='#141c18', stroke=GR, sw=SD)
        b += path('M32 66 Q28 18 64 14 Q100 18 96 66 L92 82 Q64 92 36 82 Z', fill='#26312b', stroke=C, sw=SD + 0.5,
                  glow=0.5)
        b += path('M64 16 L64 34', stroke=C, sw=2, sop=0.6)
        b += path('M34 44 Q64 34 94 44 L92 62 Q64 70 36 62 Z', glow=True, fill=C, fop=0.85, stroke=C, sw=SD)
        b += path('M42 48 Q60 41 78 45', stroke=W, sw=2.5, sop=0.7)
        b += circle(32, 58, 7, fill='#141c18', stroke=C, sw=SD)
        b += circle(96, 58, 7, fill='#141c18', stroke=C, sw=SD)
        b += circle(96, 58, 2.5, fill=G)
        b += path('M44 76 L56 80 L72 80 L84 76', stroke=GR, sw=2)
    svg('mask%d' % t, 128, 128, b)


for i in range(8):
    case(i)
case_none()
for i in range(5):
    monitor(i)
for i in range(4):
    mask(i)
