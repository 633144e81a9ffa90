#version 120
// Login screen background: a slow night-blue nebula over a faint isometric
// grid, with golden motes drifting up. Only the pixel position, "time"
// (seconds) and "resolution" (window pixels) are used.

uniform float time;
uniform vec2 resolution;

float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash(i);
    float b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0));
    float d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float fbm(vec2 p) {
    float sum = 0.0;
    float weight = 0.5;
    for (int i = 0; i < 5; ++i) {
        sum += weight * noise(p);
        p = p * 2.03 + vec2(1.7, -2.3);
        weight *= 0.5;
    }
    return sum;
}

// Distance to the nearest line of a 2:1 diamond grid, in cells.
float isoGrid(vec2 p) {
    vec2 q = vec2(p.x * 0.5 + p.y, -p.x * 0.5 + p.y);
    vec2 g = abs(fract(q) - 0.5);
    return min(g.x, g.y);
}

void main() {
    vec2 res = max(resolution, vec2(1.0));
    vec2 uv = gl_FragCoord.xy / res;
    vec2 p = (gl_FragCoord.xy - 0.5 * res) / res.y;
    float t = time;

    // Deep blue at the bottom to violet-black at the top.
    vec3 colour = mix(vec3(0.035, 0.05, 0.10), vec3(0.07, 0.045, 0.12), uv.y);

    // Two layers of nebula drifting at different speeds.
    float cloud = fbm(p * 2.2 + vec2(t * 0.015, t * 0.007));
    float wisps = fbm(p * 4.5 - vec2(t * 0.02, -t * 0.012) + cloud);
    colour += vec3(0.10, 0.16, 0.32) * smoothstep(0.35, 0.85, cloud) * 0.8;
    colour += vec3(0.22, 0.10, 0.30) * smoothstep(0.5, 0.9, wisps) * 0.45;

    // The battlefield grid, fading out towards the top of the screen.
    float line = isoGrid(p * 5.0 + vec2(0.0, t * 0.03));
    float grid = (1.0 - smoothstep(0.0, 0.025, line)) * smoothstep(0.75, 0.0, uv.y) * 0.18;
    colour += vec3(0.35, 0.55, 0.85) * grid;

    // Golden motes rising slowly, each on its own column.
    for (int i = 0; i < 3; ++i) {
        float layer = float(i);
        vec2 q = p * (6.0 + 4.0 * layer) + vec2(layer * 3.7, -t * (0.12 + 0.05 * layer));
        vec2 cell = floor(q);
        vec2 local = fract(q) - 0.5;
        float h = hash(cell + layer * 17.0);
        vec2 offset = vec2(hash(cell + 3.1) - 0.5, hash(cell + 7.3) - 0.5) * 0.6;
        float twinkle = 0.6 + 0.4 * sin(t * (1.0 + 2.0 * h) + h * 40.0);
        float d = length(local - offset);
        float mote = smoothstep(0.06, 0.0, d) * step(0.8, h) * twinkle;
        colour += vec3(1.0, 0.8, 0.4) * mote * (0.55 - 0.15 * layer);
    }

    // A soft vignette keeps the edges dark behind the panels.
    float vignette = smoothstep(1.25, 0.35, length(p * vec2(0.9, 1.1)));
    colour *= 0.55 + 0.45 * vignette;
    gl_FragColor = vec4(colour, 1.0);
}
