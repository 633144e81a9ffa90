#version 120
// Background of the lobby screens: dark slate with slow auroras in the two
// team colours, a drifting isometric grid that catches a travelling glint,
// and a vignette. Only the pixel position, "time" (seconds) and
// "resolution" (window pixels) are used.

uniform float time;
uniform vec2 resolution;

float hash(vec2 p) {
    p = fract(p * vec2(233.34, 851.73));
    p += dot(p, p + 23.45);
    return fract(p.x * p.y);
}

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float fbm(vec2 p) {
    float sum = 0.0;
    float weight = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += weight * noise(p);
        p = p * 2.1 + vec2(-3.1, 1.3);
        weight *= 0.5;
    }
    return sum;
}

// A band of light along a wavy curve; `height` its middle, `spread` its width.
float aurora(vec2 p, float height, float spread, float speed, float seed) {
    float wave = height + 0.12 * sin(p.x * 2.1 + time * speed + seed) + 0.08 * fbm(vec2(p.x * 1.5 + time * speed * 0.5, seed));
    float d = abs(p.y - wave);
    float flicker = 0.6 + 0.4 * fbm(vec2(p.x * 3.0 - time * speed, seed * 2.0));
    return exp(-d * d / (spread * spread)) * flicker;
}

void main() {
    vec2 res = max(resolution, vec2(1.0));
    vec2 uv = gl_FragCoord.xy / res;
    vec2 p = (gl_FragCoord.xy - 0.5 * res) / res.y;

    vec3 colour = mix(vec3(0.045, 0.05, 0.07), vec3(0.08, 0.075, 0.11), uv.y);

    // The teams' colours, far away and quiet: blue above, red below.
    colour += vec3(0.0, 0.42, 0.62) * aurora(p, 0.22, 0.13, 0.11, 1.3) * 0.22;
    colour += vec3(0.55, 0.1, 0.12) * aurora(p, -0.28, 0.11, 0.08, 4.7) * 0.18;

    // Grid lines of diamonds drifting sideways; a glint sweeps across them.
    vec2 g = p * 6.0 + vec2(time * 0.05, 0.0);
    vec2 q = vec2(g.x * 0.5 + g.y, -g.x * 0.5 + g.y);
    vec2 cell = abs(fract(q) - 0.5);
    float line = 1.0 - smoothstep(0.0, 0.03, min(cell.x, cell.y));
    float sweep = exp(-pow((p.x + p.y * 0.5) - (mod(time * 0.12, 3.0) - 1.5), 2.0) * 18.0);
    colour += vec3(0.5, 0.6, 0.8) * line * (0.05 + 0.22 * sweep);

    // A few slow golden sparks.
    vec2 s = p * 9.0 + vec2(0.0, -time * 0.15);
    vec2 sc = floor(s);
    float h = hash(sc);
    float spark = smoothstep(0.07, 0.0, length(fract(s) - 0.5 - (vec2(hash(sc + 1.7), hash(sc + 4.2)) - 0.5) * 0.6));
    colour += vec3(1.0, 0.82, 0.45) * spark * step(0.88, h) * (0.5 + 0.5 * sin(time * 1.5 + h * 30.0)) * 0.6;

    float vignette = smoothstep(1.3, 0.3, length(p * vec2(0.85, 1.1)));
    colour *= 0.5 + 0.5 * vignette;
    gl_FragColor = vec4(colour, 1.0);
}
