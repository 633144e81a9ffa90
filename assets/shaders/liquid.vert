// Shared by the liquid and see-through shaders: passes on the fragment's
// position in map pixels (the sprite's transform, without the view), so that
// waves line up across neighbouring cells and holes sit around characters.
#version 120

varying vec2 v_map;

void main()
{
    vec4 mapPosition = gl_ModelViewMatrix * gl_Vertex;
    v_map = mapPosition.xy;
    gl_Position = gl_ProjectionMatrix * mapPosition;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
