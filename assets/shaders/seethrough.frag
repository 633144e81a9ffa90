// Tall tiles, walls and orbs in front of characters: inside each hole (an
// ellipse around a character, in map pixels) the picture fades so that the
// character behind it shows, with a soft rim so the cut does not look sharp.
#version 120

uniform sampler2D texture;
uniform vec2 u_holes[8];
uniform vec2 u_radii[8];
uniform int u_count;

varying vec2 v_map;

void main()
{
    vec4 color = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    float keep = 1.0;
    for (int i = 0; i < 8; ++i) {
        if (i < u_count) {
            vec2 d = (v_map - u_holes[i]) / max(u_radii[i], vec2(1.0));
            float inside = 1.0 - smoothstep(0.72, 1.0, length(d));
            // A faint ghost of the picture stays, so the obstacle is still read.
            keep = min(keep, 1.0 - 0.78 * inside);
        }
    }
    gl_FragColor = vec4(color.rgb, color.a * keep);
}
