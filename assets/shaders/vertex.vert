#version 110
// Shared vertex stage of the character recolouring and the menu backgrounds:
// SFML's fixed-function transform, with the texture coordinates and the
// vertex colour handed on unchanged.
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
