from lib import *

def tier_col(t, n):
    """Accent colour of a shop tier: grey, dim green, green, then cyan for the top ones."""
    q = t / float(n - 1)
    if q < 0.2:
        return GR
    if q < 0.45:
        return DIM
    if q < 0.8:
        return G
    return C


# ---------- graphics cards: side view, fan side to the viewer ----------
def videocard(t):
    n = 12
    L = 62 + t * 4.8
    H = 30 + t * 2.4
    x = (128 - L) / 2 + 4
    y = 64 - H / 2 - 4
    ec = tier_col(t, n)
    b = ''
    if t >= 9:
        b += halo_e(64, 60, 64, 52, C if t < 11 else G, 0.10 + 0.03 * (t - 9))
    # bracket
    b += rect(x - 8, y - 4, 6, H + 18, rx=1, fill=ST, stroke=GR, sw=1.5)
    for i in range(3):
        b += rect(x - 6.5, y + 2 + i * (H / 3.2), 3, H / 5, rx=1, fill=D0)
    # PCB and connector fingers
    b += rect(x, y + H - 2, L, 10, fill='#123a22', stroke=D3, sw=1.2)
    fx = x + L * 0.12
    fl = L * 0.42
    b += rect(fx, y + H + 8, fl, 6, fill=GOLD)
    for i in range(int(fl / 3)):
        b += line(fx + 1.5 + i * 3, y + H + 8.5, fx + 1.5 + i * 3, y + H + 13.5, stroke='#8a6510', sw=1, cap='butt')
    # shroud
    b += rect(x, y, L, H, rx=5, glow=t >= 6 and 0.8, fill=D1 if t >= 3 else '#2b302d', stroke=ec, sw=SD)
    nf = [0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3][t]
    fc = ec if t < 11 else None
    if nf == 0:
        # passive heatsink fins
        for i in range(int(L / 6) - 1):
            b += line(x + 6 + i * 6, y + 6, x + 6 + i * 6, y + H - 6, stroke=GR, sw=2)
    else:
        r = min(H * 0.40, (L - 8) / (2.0 * nf) - 1.5)
        if t in (1,):
            r *= 0.8
        gap = L / nf
        cols = [fc] * nf if fc else [G, C, A]
        for i in range(nf):
            b += fan(x + gap * (i + 0.5), y + H / 2, r, cols[i], blades=5 + (t > 4) + (t > 8), sw=1.6,
                     glow=t >= 4)
    if t >= 3 and t % 3 == 0 or t in (5, 8, 10, 11):
        # heat pipes peeking over the shroud
        for i in range(2 + t // 4):
            px = x + L * 0.2 + i * 7
            b += path('M%s %s Q%s %s %s %s' % tuple(f(v) for v in (px, y + 2, px + 3, y - 6, px + 8, y - 6)),
                      stroke='#c77b30', sw=2.5)
    if t >= 6:
        stripc = [G, G, M, M, C, G][t - 6]
        b += line(x + 6, y + H - 4, x + L - 6, y + H - 4, stroke=stripc, sw=2, glow=True)
    if t == 11:
        b += line(x + 4, y + 3, x + L * 0.33, y + 3, stroke=G, sw=2, glow=True)
        b += line(x + L * 0.36, y + 3, x + L * 0.64, y + 3, stroke=C, sw=2, glow=True)
        b += line(x + L * 0.67, y + 3, x + L - 4, y + 3, stroke=A, sw=2, glow=True)
    # power connector for the hungry ones
    if t >= 4:
        np_ = 1 + (t >= 8)
        for i in range(np_):
            b += rect(x + L - 14 - i * 11, y - 5, 9, 5, fill=D2, stroke=GR, sw=1)
    # tier pips so neighbouring cards tell apart at a glance
    for i in range(t % 3 + 1):
        b += circle(x + 5 + i * 5, y + H + 3, 1.6, fill=ec if ec != GR else G)
    svg('videocard%d' % t, 128, 128, b)


# ---------- processors: top view of the package, the cores on the die ----------
CORES = [(1, 1), (2, 1), (2, 2), (3, 2), (3, 3), (4, 3), (4, 4), (5, 4), (5, 5), (6, 5), (6, 6), (7, 7)]


def cpu(t):
    n = 12
    s = 62 + t * 3.6
    x = (128 - s) / 2
    ec = tier_col(t, n)
    b = ''
    if t >= 8:
        b += halo(64, 64, 64, G if t < 10 else C, 0.08 + 0.03 * (t - 8))
    # pins / pads round the package
    npins = 5 + t // 2
    for side in range(4):
        for i in range(npins):
            p = x + 10 + (s - 20) * (i + 0.5) / npins
            if side == 0:
                b += line(p, x - 6, p, x + 2, stroke=GOLD, sw=2.2, cap='butt')
            elif side == 1:
                b += line(p, x + s - 2, p, x + s + 6, stroke=GOLD, sw=2.2, cap='butt')
            elif side == 2:
                b += line(x - 6, p, x + 2, p, stroke=GOLD, sw=2.2, cap='butt')
            else:
                b += line(x + s - 2, p, x + s + 6, p, stroke=GOLD, sw=2.2, cap='butt')
    b += rect(x, x, s, s, rx=5, glow=t >= 6 and 0.7, fill='#10301d' if t < 6 else D1, stroke=ec, sw=SD)
    b += poly([(x + 4, x + 4), (x + 12, x + 4), (x + 4, x + 12)], fill=GOLD)
    # die with its cores
    cx, cy = CORES[t]
    d = s * 0.62
    dx = 64 - d / 2
    b += rect(dx, dx, d, d, rx=3, fill='#0a120d', stroke=ec, sw=1.5)
    pad = 3.0
    cw = (d - pad * (cx + 1)) / cx
    ch = (d - pad * (cy + 1)) / cy
    core_col = [GR, GR, DIM, DIM, G, G, G, G, M, M, C, C][t]
    for i in range(cx):
        for j in range(cy):
            b += rect(dx + pad + i * (cw + pad), dx + pad + j * (ch + pad), cw, ch, rx=1, fill=core_col,
                      fop=0.55 + 0.04 * t)
    if t >= 5:
        # traces leaving the die
        for k in range(4):
            o = dx + d * (k + 1) / 5
            b += line(o, dx - 1, o, x + 5, stroke=ec, sw=1, sop=0.6)
            b += line(o, dx + d + 1, o, x + s - 5, stroke=ec, sw=1, sop=0.6)
    svg('cpu%d' % t, 128, 128, b)


# ---------- motherboards: top view ----------
def motherboard(t):
    n = 8
    w = 76 + t * 5
    h = 88 + t * 4
    x = (128 - w) / 2
    y = (128 - h) / 2
    ec = tier_col(t, n)
    pcb = ['#1d5a30', '#184a28', '#143c22', '#10301c', '#0f2a1a', '#0e2418', D1, D1][t]
    b = ''
    if t == 7:
        b += halo(64, 64, 64, G, 0.12)
    b += rect(x, y, w, h, rx=3, glow=t >= 5 and 0.7, fill=pcb, stroke=ec, sw=SD)
    # traces
    for i in range(4 + t):
        yy = y + 10 + i * (h - 20) / (4.0 + t)
        b += pline([(x + 4, yy), (x + w * 0.25, yy), (x + w * 0.3, yy + 4)], stroke=G, sw=0.8, sop=0.25)
    # I/O shield and rear ports
    b += rect(x + 3, y + 3, 10, h * 0.42, rx=1, fill=ST, stroke=GR, sw=1)
    # cpu socket
    sx, sy, ss = x + w * 0.26, y + h * 0.1, w * 0.34
    b += rect(sx, sy, ss, ss, rx=2, fill='#c9c2b0' if t < 3 else '#9aa49d', stroke=GR, sw=1.5)
    b += rect(sx + ss * 0.2, sy + ss * 0.2, ss * 0.6, ss * 0.6, fill=D1 if t < 4 else GD, stroke=GR, sw=1)
    # power-stage heatsinks
    if t >= 2:
        b += rect(sx - 2, sy - 7, ss + 4, 5, rx=1, fill=ST, stroke=ec, sw=1)
        b += rect(sx - 8, sy - 2, 5, ss + 2, rx=1, fill=ST, stroke=ec, sw=1)
    # memory slots
    nram = 2 if t < 3 else 4
    for i in range(nram):
        rx_ = x + w * 0.7 + i * 5.5
        b += rect(rx_, y + 6, 3.5, h * 0.45, fill='#0a0d0b', stroke=[GR, GR, DIM, DIM, G, G, C, C][t], sw=1)
    # expansion slots
    nslot = [1, 2, 2, 3, 3, 3, 4, 4][t]
    for i in range(nslot):
        yy = y + h * 0.56 + i * (h * 0.36 / nslot)
        b += rect(x + w * 0.14, yy, w * 0.58, 3.5, fill='#0a0d0b', stroke=GR if i else ec, sw=1)
    # chipset heatsink grows with the tier
    cs = 10 + t * 1.6
    b += rect(x + w - cs - 6, y + h - cs - 6, cs, cs, rx=2, fill=ST if t < 4 else D2, stroke=ec, sw=1.5)
    if t >= 4:
        b += line(x + w - cs - 3, y + h - 6 - cs / 2, x + w - 9, y + h - 6 - cs / 2, stroke=ec, sw=1.5, glow=True)
    # M.2 shields
    for i in range(max(0, t - 4)):
        yy = y + h * 0.56 + (i + 0.5) * (h * 0.36 / nslot) + 1.2
        b += rect(x + w * 0.2, yy - 1.5, w * 0.4, 3, rx=1, fill=ST, stroke=ec, sw=0.6)
    if t >= 6:
        b += pline([(x + 2, y + h - 10), (x + 2, y + h - 2), (x + w * 0.5, y + h - 2)], stroke=C if t == 7 else M,
                   sw=2.2, glow=True)
    if t == 7:
        # the flagship board: a light bar down the edge and a lit socket frame
        for i, c in enumerate((G, C, A)):
            y0 = y + 8 + i * (h - 16) / 3.0
            b += line(x + w + 3, y0, x + w + 3, y0 + (h - 16) / 3.0 - 3, stroke=c, sw=2.5, glow=True, cap='butt')
        b += rect(sx - 1, sy - 1, ss + 2, ss + 2, rx=2, stroke=G, sw=1.5, glow=True)
    b += led(x + 8, y + h - 8, 1.6, G)
    svg('motherboard%d' % t, 128, 128, b)


# ---------- memory sticks ----------
def ram_stick(x, y, w, h, t, ec):
    b = ''
    b += rect(x, y, w, h, rx=2, fill='#1d5a30' if t < 3 else '#123a22', stroke=D3, sw=1.2)
    # gold edge with its notch
    b += rect(x + 3, y + h, w - 6, 6, fill=GOLD)
    b += rect(x + w * 0.42, y + h - 0.5, 4, 7, fill=BG)
    if t < 3:
        nc = 4 if t == 0 else 8
        cw = (w - 8) / nc
        for i in range(nc):
            b += rect(x + 4 + i * cw + 1, y + h * 0.22, cw - 2.5, h * 0.5, rx=0.5, fill='#1a1d1b', stroke=GR, sw=0.8)
        if t == 2:
            b += rect(x + w * 0.3, y + h * 0.78, w * 0.4, h * 0.14, fill=W, fop=0.8)
    else:
        top = y - (4 if t >= 5 else 0)
        b += path('M%s %s L%s %s L%s %s L%s %s L%s %s Z' % tuple(f(v) for v in (
            x - 1, y + h - 2, x - 1, top + 4, x + w * 0.3, top, x + w + 1, top, x + w + 1, y + h - 2)),
            fill=ST if t == 3 else D1, stroke=ec, sw=SD, glow=t >= 4 and 0.6)
        if t >= 5:
            for i in range(int(w / 8)):
                b += line(x + 6 + i * 8, top + 3, x + 6 + i * 8, top + 9, stroke=ec, sw=1.2, sop=0.7)
        b += pline([(x + 8, y + h * 0.6), (x + w * 0.4, y + h * 0.6), (x + w * 0.46, y + h * 0.45),
                    (x + w - 8, y + h * 0.45)], stroke=ec, sw=1.5, sop=0.8)
        if t >= 6:
            cols = [G, C, A, R] if t == 7 else [G, M, G, M]
            seg = (w - 4) / len(cols)
            for i, c in enumerate(cols):
                b += line(x + 2 + i * seg + 1, top - 2, x + 2 + (i + 1) * seg - 1, top - 2, stroke=c, sw=3,
                          glow=True, cap='butt')
    return b


def ram(t):
    ec = tier_col(t, 8)
    w = 90 + t * 3.5
    h = 30 + t * 2.2
    x = (128 - w) / 2
    b = ''
    if t == 7:
        b += halo_e(64, 64, 64, 50, C, 0.12)
        b += ram_stick(x, 18, w, h, t, ec)
        b += ram_stick(x, 72, w, h, t, ec)
    else:
        b += ram_stick(x, 64 - h / 2 - 2, w, h, t, ec)
    svg('ram%d' % t, 128, 128, b)


# ---------- storage: spinning disks, then SSDs, then M.2 sticks ----------
def hdd(t):
    ec = tier_col(t, 8)
    b = ''
    if t <= 2:
        w, h = 78 + t * 6, 98 + t * 6
        x, y = (128 - w) / 2, (128 - h) / 2
        b += rect(x, y, w, h, rx=5, fill='#8f9a94' if t == 0 else ('#59635d' if t == 1 else '#2a322d'),
                  stroke=GR if t < 2 else DIM, sw=SD)
        for (sx, sy) in ((x + 5, y + 5), (x + w - 5, y + 5), (x + 5, y + h - 5), (x + w - 5, y + h - 5)):
            b += circle(sx, sy, 2, fill=D0)
        pcx, pcy, pr = 64, y + h * 0.42, w * 0.38
        if t == 0:
            # open top: the platter and the arm
            b += circle(pcx, pcy, pr, fill='#c7d0cb', stroke=GR, sw=1.5)
            b += circle(pcx, pcy, pr * 0.7, stroke='#a9b3ad', sw=1)
            b += circle(pcx, pcy, pr * 0.22, fill=ST, stroke=GR, sw=1.5)
            b += path('M%s %s L%s %s' % (f(x + w - 10), f(y + h - 14), f(pcx + 6), f(pcy + 8)), stroke=ST, sw=5)
            b += circle(x + w - 10, y + h - 14, 5, fill=ST, stroke=GR, sw=1)
        else:
            b += circle(pcx, pcy, pr, stroke='#3c4540' if t == 1 else DIM, sw=1.5)
            b += rect(x + 10, y + h * 0.68, w - 20, h * 0.24, rx=2, fill=W if t == 1 else GD,
                      stroke=GR if t == 1 else G, sw=1.2)
            b += line(x + 16, y + h * 0.76, x + w * 0.6, y + h * 0.76, stroke=D0 if t == 1 else G, sw=2)
            b += line(x + 16, y + h * 0.84, x + w * 0.45, y + h * 0.84, stroke=D0 if t == 1 else G, sw=2)
            b += circle(pcx, pcy, 5, fill=ST)
        if t == 2:
            b += led(x + w - 10, y + h - 10, 1.6, G)
    elif t <= 4:
        # 2.5-inch solid state drives
        w, h = 94, 68 + (t - 3) * 6
        x, y = (128 - w) / 2, (128 - h) / 2
        b += rect(x, y, w, h, rx=6, glow=t == 4 and 0.7, fill=D1 if t == 4 else '#2a322d', stroke=ec, sw=SD)
        b += rect(x + 8, y + 10, w - 16, h - 20, rx=3, fill=GD if t == 3 else '#06201e', stroke=ec, sw=1.5)
        b += poly([(x + 16, y + h / 2 + 6), (x + 30, y + h / 2 - 10), (x + 30, y + h / 2 + 6)], fill=ec)
        b += line(x + 38, y + h / 2 - 4, x + w - 16, y + h / 2 - 4, stroke=ec, sw=2.5)
        b += line(x + 38, y + h / 2 + 5, x + w - 30, y + h / 2 + 5, stroke=ec, sw=2.5)
        if t == 4:
            b += line(x + 4, y + h - 4, x + w - 4, y + h - 4, stroke=C, sw=2, glow=True)
    else:
        # M.2 sticks, the last ones under a finned heat spreader
        w, h = 112, 30 + (t - 5) * 3
        x, y = (128 - w) / 2, 64 - h / 2
        if t == 7:
            b += halo_e(64, 64, 64, 40, C, 0.14)
        b += rect(x, y, w, h, rx=2, fill='#123a22', stroke=D3, sw=1.2)
        b += rect(x + w - 2, y + 4, 6, h - 8, fill=GOLD)
        b += circle(x + 5, y + h / 2, 3, fill=BG, stroke=GOLD, sw=1)
        if t == 5:
            for i in range(3):
                b += rect(x + 14 + i * 28, y + 5, 22, h - 10, rx=1, fill='#1a1d1b', stroke=GR, sw=1)
            b += rect(x + 98, y + 8, 8, h - 16, fill='#1a1d1b', stroke=GR, sw=1)
        else:
            b += rect(x + 10, y - 3, w - 16, h + 6, rx=3, glow=True, fill=D1, stroke=ec, sw=SD)
            for i in range(9):
                b += line(x + 18 + i * 10, y + 2, x + 18 + i * 10, y + h - 2, stroke=ec, sw=1.5, sop=0.6)
            if t == 7:
                b += line(x + 12, y + h + 6, x + w - 8, y + h + 6, stroke=G, sw=2, glow=True)
                b += line(x + 12, y - 6, x + w - 8, y - 6, stroke=C, sw=2, glow=True)
    svg('hdd%d' % t, 128, 128, b)


for i in range(12):
    videocard(i)
    cpu(i)
for i in range(8):
    motherboard(i)
    ram(i)
    hdd(i)
