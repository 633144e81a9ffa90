#version 110
// Character recolouring. The mask has the size and layout of the sheet; its
// channels weigh how much of each pixel is armour (red -> color1), hair
// (green -> color2) and skin (blue -> color3). Those parts are painted in the
// sheet in neutral grey: mid grey takes the colour exactly, darker greys
// shade it and lighter greys highlight it (an overlay blend), so the
// drawing's light and shadow survive the recolouring.
uniform sampler2D texture;
uniform sampler2D mask;
uniform vec4 color1;
uniform vec4 color2;
uniform vec4 color3;

vec3 overlay(float shade, vec3 tint)
{
    vec3 dark = 2.0 * shade * tint;
    vec3 light = vec3(1.0) - 2.0 * (1.0 - shade) * (vec3(1.0) - tint);
    return shade < 0.5 ? dark : light;
}

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 base = texture2D(texture, uv);
    vec4 weights = texture2D(mask, uv);
    float shade = dot(base.rgb, vec3(0.299, 0.587, 0.114));

    vec3 colour = base.rgb;
    colour = mix(colour, overlay(shade, color1.rgb), clamp(weights.r * weights.a, 0.0, 1.0));
    colour = mix(colour, overlay(shade, color2.rgb), clamp(weights.g * weights.a, 0.0, 1.0));
    colour = mix(colour, overlay(shade, color3.rgb), clamp(weights.b * weights.a, 0.0, 1.0));

    gl_FragColor = vec4(colour, base.a) * gl_Color;
}
