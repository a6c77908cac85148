function post_install(desc)
% Moves each module's help file beside the module, the one place where
% help finds the text of a compiled function. Run by pkg install.
arch = fullfile(desc.archprefix, [__octave_config_info__('canonical_host_type') ...
                '-' __octave_config_info__('api_version')]);
modules = dir(fullfile(arch, '*.mex'));
for k = 1:numel(modules)
  [~, name] = fileparts(modules(k).name);
  help_file = fullfile(desc.dir, [name '.m']);
  if exist(help_file, 'file') == 2
    movefile(help_file, arch);
  end
end
end
