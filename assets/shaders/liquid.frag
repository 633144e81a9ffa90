// Water and lava cells. Waves are computed on the ground plane (in cells, from
// the fragment's map position), so they run on from one cell to the next;
// sides that border dry land get foam (water) or a cooled crust with a hot rim
// (lava); calm water mirrors the off-screen reflection picture, which covers
// the window in window pixels.
#version 120

uniform sampler2D texture;
uniform sampler2D u_reflection;
uniform float u_time;
uniform vec2 u_surface;
uniform vec2 u_half;
uniform vec4 u_shore;
uniform vec2 u_textureSize;
uniform vec2 u_resolution;
uniform float u_lava;
uniform float u_reflectionStrength;

varying vec2 v_map;

float hash(vec2 p)
{
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float noise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash(i);
    float b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0));
    float d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float fbm(vec2 p)
{
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += amplitude * noise(p);
        p = p * 2.03 + vec2(17.0, 9.0);
        amplitude *= 0.5;
    }
    return sum;
}

// Distance (in half cells) to the nearest side that borders dry land; large
// when no side does.
float shoreDistance(vec2 local)
{
    float s = local.x + local.y;
    float t = local.y - local.x;
    float d = 10.0;
    if (u_shore.x > 0.5) d = min(d, 1.0 - s);
    if (u_shore.y > 0.5) d = min(d, 1.0 + s);
    if (u_shore.z > 0.5) d = min(d, 1.0 - t);
    if (u_shore.w > 0.5) d = min(d, 1.0 + t);
    return max(d, 0.0);
}

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 base = texture2D(texture, uv) * gl_Color;
    if (base.a <= 0.0) {
        discard;
    }

    // Ground-plane position in cells and position inside this cell's surface.
    vec2 ground = vec2(v_map.x / 120.0 + v_map.y / 60.0, v_map.y / 60.0 - v_map.x / 120.0);
    vec2 local = (v_map - u_surface) / u_half;
    float shore = shoreDistance(local);
    float t = u_time;

    if (u_lava > 0.5) {
        // Slow, heavy flow: the picture drifts along a turbulent field.
        vec2 flow = vec2(fbm(ground * 1.3 + vec2(t * 0.05, -t * 0.04)), fbm(ground * 1.3 + vec2(-t * 0.03, t * 0.06)));
        vec2 offset = (flow - 0.5) * 7.0 / u_textureSize;
        vec4 moved = texture2D(texture, uv + offset) * gl_Color;
        vec3 colour = mix(base.rgb, moved.rgb, moved.a);

        float veins = smoothstep(0.52, 0.72, fbm(ground * 2.4 + flow * 1.5 + vec2(0.0, t * 0.08)));
        float pulse = 0.5 + 0.5 * sin(t * 1.6 + fbm(ground * 0.7) * 6.2831);
        colour *= 0.80 + 0.30 * pulse;
        colour += vec3(1.0, 0.62, 0.12) * veins * (0.45 + 0.25 * pulse);

        // Cooled crust against the rock, with a glowing seam inside it.
        float crustWidth = 0.16 + 0.08 * noise(ground * 5.0);
        float crust = 1.0 - smoothstep(crustWidth * 0.6, crustWidth, shore);
        float seam = smoothstep(crustWidth * 0.7, crustWidth, shore) * (1.0 - smoothstep(crustWidth, crustWidth + 0.12, shore));
        colour = mix(colour, vec3(0.16, 0.07, 0.05) + 0.08 * noise(ground * 11.0), crust * 0.85);
        colour += vec3(1.0, 0.75, 0.25) * seam * (0.55 + 0.35 * pulse);
        gl_FragColor = vec4(min(colour, vec3(1.0)), base.a);
        return;
    }

    // Two wave trains crossing at an angle, plus small noise ripples.
    float waveA = sin(dot(ground, vec2(3.1, 1.7)) * 2.0 + t * 1.9);
    float waveB = sin(dot(ground, vec2(-1.2, 3.4)) * 2.3 - t * 1.4);
    float ripple = noise(ground * 6.0 + vec2(t * 0.7, t * 0.5)) - 0.5;
    float height = 0.5 * (waveA + waveB) + ripple;
    vec2 slope = vec2(cos(dot(ground, vec2(3.1, 1.7)) * 2.0 + t * 1.9),
                      cos(dot(ground, vec2(-1.2, 3.4)) * 2.3 - t * 1.4)) + vec2(ripple);

    vec2 offset = slope * 1.6 / u_textureSize;
    vec4 moved = texture2D(texture, uv + offset) * gl_Color;
    vec3 colour = mix(base.rgb, moved.rgb, moved.a);
    colour *= 0.94 + 0.10 * height;

    // The mirrored scene, wobbling with the waves; bottom-left origin on both
    // sides, so window pixels map straight onto it.
    vec2 screen = gl_FragCoord.xy / u_resolution + slope * vec2(2.0, 1.5) / u_resolution;
    vec4 mirrored = texture2D(u_reflection, screen);
    colour = mix(colour, mirrored.rgb * vec3(0.80, 0.90, 1.0), mirrored.a * u_reflectionStrength);

    // Glints on wave crests.
    float glint = smoothstep(0.82, 0.98, noise(ground * 9.0 + vec2(t * 1.1, -t * 0.8)) * (0.6 + 0.4 * height));
    colour += vec3(0.85, 0.95, 1.0) * glint * 0.35;

    // Foam lapping at the shore.
    float lap = 0.12 + 0.05 * sin(t * 1.7 + ground.x * 2.1 + ground.y * 2.9);
    float foamNoise = noise(ground * 10.0 + vec2(t * 0.4, 0.0));
    float foam = (1.0 - smoothstep(lap * 0.4, lap, shore)) * (0.55 + 0.45 * foamNoise);
    colour = mix(colour, vec3(0.92, 0.97, 1.0), clamp(foam, 0.0, 1.0) * 0.5);

    gl_FragColor = vec4(min(colour, vec3(1.0)), base.a);
}
