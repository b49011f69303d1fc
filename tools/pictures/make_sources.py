#!/usr/bin/env python3
"""Writes the configuration pictures (data/Pictures/VTR*.svg) and the damper picture sources
(tools/pictures/damper/*.svg). Run by hand after changing the drawing; the outputs are committed.

The configuration pictures carry three placeholder fills that the programs recolour by the wall's
collector and canopy types: collector #000099, canopy #00ff00, shade #4c4c4c. They appear nowhere
else in the files."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

COLLECTOR, CANOPY, SHADE = '#000099', '#00ff00', '#4c4c4c'


def ribs(x0, y0, x1, y1, step=12):
    return ''.join(f'<line x1="{x}" y1="{y0}" x2="{x}" y2="{y1}"/>' for x in range(x0 + step, x1, step))


def louvres(x, y, w, h, fill):
    lines = ''.join(f'<line x1="{x + 3}" y1="{yy}" x2="{x + w - 3}" y2="{yy}"/>' for yy in range(y + 4, y + h - 1, 4))
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" stroke="#222222" stroke-width="1.5"/>'
            f'<g stroke="#222222" stroke-width="1">{lines}</g>')


def configuration(canopy, bypass):
    col, can, sha = COLLECTOR, CANOPY, SHADE
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="320" height="220" viewBox="0 0 320 220">',
         '<rect x="0" y="0" width="320" height="220" fill="#ffffff"/>',
         # ground and building
         '<rect x="0" y="198" width="320" height="22" fill="#9fb98a"/>',
         '<polygon points="14,58 306,58 292,40 28,40" fill="#8a8f96" stroke="#444a50" stroke-width="1.5"/>',
         '<rect x="14" y="58" width="292" height="140" fill="#d8ccb4" stroke="#6b5f4a" stroke-width="1.5"/>']
    top = 96 if canopy else 72
    # the collector's depth shown as a return on its right edge (its shade without a canopy)
    if not canopy:
        s.append(f'<polygon points="284,{top} 292,{top - 6} 292,186 284,190" fill="{sha}"/>')
    s.append(f'<rect x="40" y="{top}" width="244" height="{190 - top}" fill="{col}"/>')
    s.append(f'<g stroke="#ffffff" stroke-opacity="0.28" stroke-width="1.5">{ribs(40, top, 284, 190)}</g>')
    if canopy:
        # the canopy: a sloped collector over the wall's top, its shade on the wall beneath
        s.append(f'<polygon points="40,96 284,96 284,104 40,104" fill="{sha}"/>')
        s.append('<polygon points="30,96 294,96 284,64 40,64" fill="%s"/>' % can)
        s.append('<g stroke="#ffffff" stroke-opacity="0.28" stroke-width="1.5">%s</g>' %
                 ''.join(f'<line x1="{x}" y1="66" x2="{x - 3 if x < 162 else x + 3}" y2="95"/>' for x in range(52, 284, 12)))
    # fan and duct at the collector's top
    s.append(f'<rect x="150" y="{top - 2}" width="24" height="8" fill="#7f8a94" stroke="#333333" stroke-width="1"/>')
    s.append(f'<circle cx="162" cy="{top + 14}" r="9" fill="#c7ced6" stroke="#333333" stroke-width="1.5"/>')
    if bypass == 'D':
        s.append(louvres(62, top + 8, 34, 22, '#e4e4e4'))
    elif bypass == 'R':
        s.append('<rect x="220" y="26" width="36" height="16" fill="#b8bec4" stroke="#333333" stroke-width="1.5"/>')
        s.append(louvres(224, 14, 28, 14, '#e4e4e4'))
    s.append('</svg>')
    return '\n'.join(s) + '\n'


def arrow(x1, y1, x2, y2, colour):
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    hx1, hy1 = x2 - 7 * math.cos(a - 0.45), y2 - 7 * math.sin(a - 0.45)
    hx2, hy2 = x2 - 7 * math.cos(a + 0.45), y2 - 7 * math.sin(a + 0.45)
    return (f'<path d="M{x1},{y1} L{x2},{y2} M{hx1:.1f},{hy1:.1f} L{x2},{y2} L{hx2:.1f},{hy2:.1f}" '
            f'stroke="{colour}" stroke-width="2.5" fill="none"/>')


def damper(canopy, bypass):
    """A section through the wall: the black collector before the wall, the air rising in the
    channel to the fan, and the bypass damper in the collector face (wall) or on the roof."""
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="240" height="165" viewBox="0 0 240 165">',
         '<rect x="0" y="0" width="240" height="165" fill="#ffffff"/>',
         '<rect x="0" y="150" width="240" height="15" fill="#9fb98a"/>',
         # inside of the building, its wall and roof
         '<rect x="152" y="40" width="88" height="110" fill="#efe6d4"/>',
         '<rect x="146" y="40" width="6" height="110" fill="#b09a7a"/>',
         '<rect x="112" y="34" width="128" height="6" fill="#8a8f96"/>']
    # the collector plate and the closed top of its channel
    s.append('<rect x="118" y="58" width="4" height="92" fill="#1a1a1a"/>')
    if bypass == 'R':
        # the channel rises through the roof to the damper on top
        s.append('<rect x="118" y="26" width="4" height="32" fill="#7f8a94"/>')
        s.append('<rect x="112" y="8" width="40" height="18" fill="#b8bec4" stroke="#222222" stroke-width="1.5"/>')
        s.append('<g stroke="#222222" stroke-width="1.5">' +
                 ''.join(f'<line x1="{x}" y1="10" x2="{x + 5}" y2="24"/>' for x in range(116, 148, 6)) + '</g>')
        s.append('<rect x="112" y="26" width="40" height="8" fill="#7f8a94"/>')
        s.append(arrow(132, 0, 132, 44, '#2050c0'))
    else:
        s.append('<polygon points="118,58 146,46 146,50 122,62" fill="#7f8a94"/>')
    if canopy:
        s.append('<polygon points="84,44 118,56 118,60 84,48" fill="#1a1a1a"/>')
        s.append('<polygon points="84,48 118,60 118,64 90,54" fill="#555555"/>')
    if bypass == 'D':
        s.append('<rect x="106" y="66" width="16" height="26" fill="#b8bec4" stroke="#222222" stroke-width="1.5"/>')
        s.append('<g stroke="#222222" stroke-width="1.5">' +
                 ''.join(f'<line x1="108" y1="{y}" x2="120" y2="{y + 4}"/>' for y in range(69, 90, 5)) + '</g>')
        s.append(arrow(80, 79, 136, 79, '#2050c0'))
    # the fan inside and the air rising in the channel from the bottom
    s.append('<rect x="146" y="60" width="28" height="16" fill="#c7ced6" stroke="#333333" stroke-width="1"/>')
    s.append('<circle cx="188" cy="68" r="13" fill="#c7ced6" stroke="#333333" stroke-width="1.5"/>')
    s.append('<path d="M188,68 L188,57 A11,11 0 0 1 197,63 Z M188,68 L196,75 A11,11 0 0 1 184,79 Z '
             'M188,68 L178,72 A11,11 0 0 1 181,59 Z" fill="#40607a"/>')
    s.append(arrow(100, 148, 112, 146, '#c03020'))
    s.append(arrow(134, 144, 134, 96, '#c03020'))
    s.append(arrow(204, 68, 232, 68, '#c03020'))
    s.append('</svg>')
    return '\n'.join(s) + '\n'


def main():
    for canopy in (True, False):
        for bypass in 'DRN':
            name = 'VTR' + ('C' if canopy else 'N') + bypass
            with open(os.path.join(ROOT, 'data', 'Pictures', name + '.svg'), 'w') as f:
                f.write(configuration(canopy, bypass))
            name = 'Damper ' + ('Y' if canopy else 'N') + {'D': 'W', 'R': 'R', 'N': 'N'}[bypass] + ' Blk' + \
                     ('Blk' if canopy else '')
            with open(os.path.join(HERE, 'damper', name + '.svg'), 'w') as f:
                f.write(damper(canopy, bypass))


if __name__ == '__main__':
    main()
